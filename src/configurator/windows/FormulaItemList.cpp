#include "configurator/windows/FormulaItemList.h"

#include "configurator/windows/FormulaEdit.h"
#include "configurator/windows/FormulaHighlighter.h"
#include "platform/WinColor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

constexpr int kInsertRole = Qt::UserRole + 1;
constexpr int kColourRole = Qt::UserRole + 2;
constexpr int kIndexWordsRole = Qt::UserRole + 3;
// clCream, 0x00BBGGRR.
constexpr quint32 kCream = 0xF0FBFF;
constexpr int kTextMargin = 3;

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

/// Draws an entry as the list shows it: the name in its colour, the index words of a
/// type in black italics between brackets of the symbol colour, and the description.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QColor plain = selected ? option.palette.highlightedText().color() : QColor(Qt::black);
        QRect rect = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        if (index.column() == 1) {
            painter->setPen(plain);
            painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
            painter->restore();
            return;
        }
        QFont bold = option.font;
        bold.setBold(true);
        const auto draw = [&](const QString &text, const QColor &colour, bool italic) {
            QFont font = bold;
            font.setItalic(italic);
            painter->setFont(font);
            painter->setPen(selected ? plain : colour);
            painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, text);
            rect.setLeft(rect.left() + QFontMetrics(font).horizontalAdvance(text));
        };
        const QColor symbol = FormulaHighlighter::symbolColour();
        draw(index.data(Qt::DisplayRole).toString(), index.data(kColourRole).value<QColor>(), false);
        const QStringList words = index.data(kIndexWordsRole).toStringList();
        if (!words.isEmpty()) {
            draw(QStringLiteral("["), symbol, false);
            for (int i = 0; i < words.size(); ++i) {
                if (i > 0)
                    draw(QStringLiteral(","), plain, false);
                draw(words[i], plain, true);
            }
            draw(QStringLiteral("]"), symbol, false);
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
    m_completer->setCompletionRole(kInsertRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchStartsWith);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setMaxVisibleItems(kVisibleLines);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { activate(index.data(kInsertRole).toString()); });
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        if (isOpen())
            narrow();
    });
}

void FormulaItemList::open(const CompletionList &list)
{
    m_model->clear();
    m_model->setColumnCount(2);
    for (const CompletionItem &entry : list.items) {
        auto *name = new QStandardItem(entry.name);
        name->setData(entry.insertText, kInsertRole);
        name->setData(colourOf(entry.colour), kColourRole);
        name->setData(entry.indexWords, kIndexWordsRole);
        name->setEditable(false);
        auto *description = new QStandardItem(entry.description);
        description->setData(entry.insertText, kInsertRole);
        description->setEditable(false);
        m_model->appendRow({name, description});
    }
    QFont bold = m_view->font();
    bold.setBold(true);
    m_view->setColumnWidth(0, QFontMetrics(bold).averageCharWidth() * list.nameWidth + 2 * kTextMargin);
    m_start = m_editor->caret();
    m_completer->setCompletionPrefix(QString());
    QRect place = m_editor->cursorRect().translated(m_editor->viewport()->pos());
    place.setWidth(kWidth + m_view->verticalScrollBar()->sizeHint().width());
    m_completer->complete(place);
    m_view->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    m_editor->setListOpen(true);
}

void FormulaItemList::close()
{
    m_view->hide();
    m_editor->setListOpen(false);
}

bool FormulaItemList::isOpen() const
{
    return m_view->isVisible();
}

QStringList FormulaItemList::shownNames() const
{
    QStringList names;
    const QAbstractItemModel *shown = m_completer->completionModel();
    for (int row = 0; row < shown->rowCount(); ++row)
        names << shown->index(row, 0).data(Qt::DisplayRole).toString();
    return names;
}

bool FormulaItemList::choose(const QString &name)
{
    const QAbstractItemModel *shown = m_completer->completionModel();
    for (int row = 0; row < shown->rowCount(); ++row) {
        if (shown->index(row, 0).data(Qt::DisplayRole).toString() == name) {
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
    const QString typed = m_editor->line().mid(m_start, caret - m_start);
    if (caret < m_start || typed.contains(u' ')) {
        close();
        return;
    }
    m_completer->setCompletionPrefix(typed);
    if (m_completer->completionCount() == 0) {
        close();
        return;
    }
    m_view->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void FormulaItemList::activate(const QString &insertText)
{
    m_editor->setListOpen(false);
    // What was typed to narrow the list is replaced by the entry.
    const int caret = m_editor->caret();
    if (caret > m_start) {
        m_editor->selectRange(m_start, caret - m_start);
        m_editor->textCursor().removeSelectedText();
    }
    emit chosen(insertText);
}
