#pragma once

#include "controls/ControlKind.h"

#include <QFrame>
#include <optional>

class QLineEdit;
class QListWidget;

// The small search field of Quick Add: a line to type in and, under it, the
// kinds that match, best first (CKindSearch). Up and Down choose, Enter
// takes the chosen kind, Escape or a click elsewhere closes it. It lives on
// the canvas at the point the kind is to go, kept inside the canvas.
//
// After a choice or a cancel it hides and emits finished; its owner deletes
// it later.
class CQuickAddPopup : public QFrame {
    Q_OBJECT

public:
    CQuickAddPopup(QWidget* canvas, QPoint at, const QString& typed);

    QLineEdit* Field() const { return m_field; }
    QListWidget* List() const { return m_list; }
    // The kind Enter would take, if any matches.
    std::optional<ControlKindId> Chosen() const;
    bool IsOpen() const { return m_open; }

    void Choose();
    void Cancel();

signals:
    void chosen(ControlKindId kind);
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(const QString& query);
    void Step(int rows);
    void Close();

    QLineEdit* m_field = nullptr;
    QListWidget* m_list = nullptr;
    bool m_open = true;
};
