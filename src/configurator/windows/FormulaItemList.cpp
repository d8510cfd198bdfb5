/*
 * Shows completion entries in a popup tree view driven by a QCompleter over a two-column item
 * model. open fills the model from a CompletionList, sizes both columns, remembers the caret as
 * the start of the narrowing text and opens the popup under the caret. Each later change to the
 * editor's text narrows the list by the text typed since that start. Narrowing closes the list
 * when the caret moves back, a blank is typed or nothing matches. Choosing an entry, through the
 * completer or through choose, removes the narrowing text and emits chosen with the entry's insert
 * text.
 */
#include "configurator/windows/FormulaItemList.h"

#include "configurator/windows/FormulaEdit.h"
#include "configurator/windows/FormulaHighlighter.h"
#include "platform/WinColor.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace {

// Custom roles on the items: the text inserted on choosing, the entry's colour and a type's index
// words; the completer matches on the insert text, not the shown name.
constexpr int kInsertRole = Qt::UserRole + 1;
constexpr int kColourRole = Qt::UserRole + 2;
constexpr int kIndexWordsRole = Qt::UserRole + 3;
// clCream, 0x00BBGGRR.
constexpr quint32 kCream = 0xF0FBFF;
// Blank space left and right of the text in each cell; the column widths count it twice.
constexpr int kTextMargin = 3;

// Identifier leaves the switch and gets the identifier colour after it.
QColor colourOf(CompletionColour colour)
{
    switch (colour) {
    case CompletionColour::Keyword:
        return FormulaHighlighter::keywordColour();
    case CompletionColour::Symbol:
        return FormulaHighlighter::symbolColour();
    case CompletionColour::Identifier:
        break;
    }
    return FormulaHighlighter::identifierColour();
}

/// One run of the entry's first column: the name, or a bracket, comma or index word.
struct NamePiece
{
    enum class Colour { Entry, Symbol, Plain };
    QString text;
    Colour colour;
    bool italic;
};

/// The first column as the list draws it: the name in its colour, then the index
/// words of a type in italics between brackets of the symbol colour.
QList<NamePiece> namePieces(const QString &name, const QStringList &words)
{
    // Example: name "A" with words {"i", "j"} gives "A", "[", "i", ",", "j", "]", with the words
    // in italics; with no words, the name stands alone.
    QList<NamePiece> pieces{{name, NamePiece::Colour::Entry, false}};
    if (words.isEmpty())
        return pieces;
    pieces.append({QStringLiteral("["), NamePiece::Colour::Symbol, false});
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0)
            pieces.append({QStringLiteral(","), NamePiece::Colour::Plain, false});
        pieces.append({words[i], NamePiece::Colour::Plain, true});
    }
    pieces.append({QStringLiteral("]"), NamePiece::Colour::Symbol, false});
    return pieces;
}

/// The first column is bold.
QFont pieceFont(const QFont &base, const NamePiece &piece)
{
    // Every piece is bold, and only the index words are italic.
    QFont font = base;
    font.setBold(true);
    font.setItalic(piece.italic);
    return font;
}

int namePiecesWidth(const QFont &base, const QList<NamePiece> &pieces)
{
    // Sums each piece's advance in its own font, which is the width the delegate draws the pieces
    // in.
    int width = 0;
    for (const NamePiece &piece : pieces)
        width += QFontMetrics(pieceFont(base, piece)).horizontalAdvance(piece.text);
    return width;
}

/// Draws an entry as the list shows it: the name pieces and the description.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style draws the background, selection and focus with the text removed, and the text
        // is then drawn here piece by piece.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        // On a selected row all text takes the highlighted text colour; otherwise plain text is
        // black.
        const QColor plain = selected ? option.palette.highlightedText().color() : QColor(Qt::black);
        QRect rect = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        // The second column is the description, drawn as one plain run.
        if (index.column() == 1) {
            painter->setPen(plain);
            painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
            painter->restore();
            return;
        }
        // Indexed by NamePiece::Colour: Entry takes the entry's own colour, Symbol the
        // highlighter's symbol colour and Plain the plain colour, so this order must follow the
        // enum's.
        const QColor colours[] = {index.data(kColourRole).value<QColor>(), FormulaHighlighter::symbolColour(), plain};
        for (const NamePiece &piece : namePieces(index.data(Qt::DisplayRole).toString(),
                                                 index.data(kIndexWordsRole).toStringList())) {
            const QFont font = pieceFont(option.font, piece);
            painter->setFont(font);
            painter->setPen(selected ? plain : colours[int(piece.colour)]);
            painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, piece.text);
            // Each piece starts where the one before it ended, measured in that piece's own font.
            rect.setLeft(rect.left() + QFontMetrics(font).horizontalAdvance(piece.text));
        }
        painter->restore();
    }
};

} // namespace

FormulaItemList::FormulaItemList(FormulaEdit *editor)
    : QObject(editor), m_editor(editor), m_completer(new QCompleter(this)), m_model(new QStandardItemModel(this)),
      m_view(new QTreeView)
{
    m_view->setHeaderHidden(true);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPalette colours = m_view->palette();
    colours.setColor(QPalette::Base, WinColor::toQColor(kCream));
    m_view->setPalette(colours);

    m_completer->setModel(m_model);
    m_completer->setPopup(m_view);
    // After setPopup, which gives the popup a delegate of its own.
    m_view->setItemDelegate(new EntryDelegate(m_view));
    m_completer->setWidget(editor);
    // Matching is a case-insensitive comparison with the start of each entry's insert text.
    m_completer->setCompletionRole(kInsertRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchStartsWith);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setMaxVisibleItems(kVisibleLines);
    // Activating an entry in the popup goes through activate with the item's insert text.
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { activate(index.data(kInsertRole).toString()); });
    // Every text change while the popup is visible narrows the list by the typed text.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        if (isOpen())
            narrow();
    });
}

void FormulaItemList::open(const CompletionList &list)
{
    // clear also drops the column count, so it is set again to two.
    m_model->clear();
    m_model->setColumnCount(2);
    for (const CompletionItem &entry : list.items) {
        auto *name = new QStandardItem(entry.name);
        // Both cells carry the insert text, so activation from either column yields it.
        name->setData(entry.insertText, kInsertRole);
        name->setData(colourOf(entry.colour), kColourRole);
        name->setData(entry.indexWords, kIndexWordsRole);
        name->setEditable(false);
        auto *description = new QStandardItem(entry.description);
        description->setData(entry.insertText, kInsertRole);
        description->setEditable(false);
        m_model->appendRow({name, description});
    }
    // Each column as wide as its widest entry in the desktop's fonts: the list's own
    // measure (the widest word and two blanks) counts average letters, and Cyrillic
    // letters in bold are wider than the average.
    const QFont font = m_view->font();
    QFont bold = font;
    bold.setBold(true);
    const int blanks = QFontMetrics(bold).horizontalAdvance(QStringLiteral("  "));
    // Example: with a nameWidth of 10 and an average bold letter of 7 pixels, the start is 70 + 6
    // = 76; each entry's drawn name plus two blanks may widen it.
    int nameColumn = QFontMetrics(bold).averageCharWidth() * list.nameWidth + 2 * kTextMargin;
    int descriptionColumn = 0;
    for (const CompletionItem &entry : list.items) {
        nameColumn = std::max(nameColumn, namePiecesWidth(font, namePieces(entry.name, entry.indexWords)) + blanks +
                                              2 * kTextMargin);
        descriptionColumn =
            std::max(descriptionColumn, QFontMetrics(font).horizontalAdvance(entry.description) + 2 * kTextMargin);
    }
    m_view->setColumnWidth(0, nameColumn);
    m_view->setColumnWidth(1, descriptionColumn);
    // The caret at opening marks where the narrowing text begins; narrow and activate measure from
    // here.
    m_start = m_editor->caret();
    // An empty prefix shows every entry.
    m_completer->setCompletionPrefix(QString());
    QRect place = m_editor->cursorRect().translated(m_editor->viewport()->pos());
    // At least kWidth, or both columns if wider, plus a vertical scroll bar and the frame on both
    // sides; columns of 200 and 150 give 450 plus those extras.
    place.setWidth(std::max(kWidth, nameColumn + descriptionColumn) + m_view->verticalScrollBar()->sizeHint().width() +
                   2 * m_view->frameWidth());
    // The completer keeps the list on the screen, narrowed to the screen's width at most.
    m_completer->complete(place);
    // After the completer has shown the popup, it is moved again so that it lies whole on the
    // screen.
    WindowPlacement::placeInsideScreen(*m_view, m_view->pos());
    // The first shown entry becomes current, so Enter chooses it at once.
    m_view->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    m_editor->setListOpen(true);
}

void FormulaItemList::close()
{
    // Only hides the popup; the model and the start stay as they are until the next open.
    m_view->hide();
    m_editor->setListOpen(false);
}

bool FormulaItemList::isOpen() const
{
    // Open means visible, so a popup hidden any other way also counts as closed.
    return m_view->isVisible();
}

QStringList FormulaItemList::shownNames() const
{
    QStringList names;
    // The completion model holds only the entries that match the current prefix, in model order.
    const QAbstractItemModel *shown = m_completer->completionModel();
    for (int row = 0; row < shown->rowCount(); ++row)
        names << shown->index(row, 0).data(Qt::DisplayRole).toString();
    return names;
}

bool FormulaItemList::choose(const QString &name)
{
    // Names are compared exactly against the first column, and the first match wins.
    const QAbstractItemModel *shown = m_completer->completionModel();
    for (int row = 0; row < shown->rowCount(); ++row) {
        if (shown->index(row, 0).data(Qt::DisplayRole).toString() == name) {
            // The popup is hidden before activate, so it is gone by the time chosen is emitted.
            close();
            activate(shown->index(row, 0).data(kInsertRole).toString());
            return true;
        }
    }
    return false;
}

void FormulaItemList::narrow()
{
    const int caret = m_editor->caret();
    // Example: opened at 5 with the caret at 8, the three characters from 5 to 7 become the
    // prefix.
    const QString typed = m_editor->line().mid(m_start, caret - m_start);
    // A caret before the start, or a blank in the typed text, ends the narrowing.
    if (caret < m_start || typed.contains(u' ')) {
        close();
        return;
    }
    m_completer->setCompletionPrefix(typed);
    // When no entry matches, the list closes rather than showing empty.
    if (m_completer->completionCount() == 0) {
        close();
        return;
    }
    // After each narrowing, the first match becomes current again.
    m_view->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void FormulaItemList::activate(const QString &insertText)
{
    m_editor->setListOpen(false);
    // What was typed to narrow the list is replaced by the entry.
    const int caret = m_editor->caret();
    // Nothing is removed when the caret is at or before the start.
    if (caret > m_start) {
        m_editor->selectRange(m_start, caret - m_start);
        // The cursor copy still edits the same document, so the selection just made is removed and
        // the caret is left at the start.
        m_editor->textCursor().removeSelectedText();
    }
    emit chosen(insertText);
}
