#pragma once
// The formula editor's item list: a two-column popup under the caret (the entry in its
// colour, bold, with the index words of a type in italics; its description beside it),
// 15 lines high and at least 450 wide on a cream background, each column as wide as its
// widest entry, whole on the screen. What is typed while it is open
// narrows it; Enter or Tab chooses, Esc closes it. The entries come from the core's
// FormulaCompletion.

#include "configurator/FormulaCompletion.h"

#include <QObject>

class FormulaEdit;
class QCompleter;
class QStandardItemModel;
class QTreeView;

class FormulaItemList : public QObject
{
    Q_OBJECT

public:
    static constexpr int kVisibleLines = 15;
    static constexpr int kWidth = 450;

    explicit FormulaItemList(FormulaEdit *editor);

    /// Opens the list at the caret; what is typed from here on narrows it.
    void open(const CompletionList &list);
    void close();
    bool isOpen() const;
    /// The names of the entries it shows now, in order.
    QStringList shownNames() const;
    /// Chooses the entry of that name as Enter would; false when it is not shown.
    bool choose(const QString &name);
    QTreeView *view() const { return m_view; }

signals:
    /// An entry was chosen; the typed narrowing text has already been removed.
    void chosen(const QString &insertText);

private:
    void narrow();
    void activate(const QString &insertText);

    FormulaEdit *m_editor;
    QCompleter *m_completer;
    QStandardItemModel *m_model;
    QTreeView *m_view;
    int m_start = 0;
};
