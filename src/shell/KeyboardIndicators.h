#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

// The CAP, NUM and SCRL panes of the status bar. A pane is drawn normally
// while its lock is on and grayed while it is off or unknown.
//
// Qt has no query for the lock keys; on X11 every key event carries the
// keyboard's modifier state, lock bits included, so the panes follow the
// key events the application sees. Elsewhere they stay grayed.
class CKeyboardIndicators : public QObject {
    Q_OBJECT

public:
    // platformReportsLocks: whether key events carry X11 modifier state.
    CKeyboardIndicators(QStatusBar* statusBar, bool platformReportsLocks);
    ~CKeyboardIndicators() override;

    QLabel* CapsLock() const { return m_caps; }
    QLabel* NumLock() const { return m_num; }
    QLabel* ScrollLock() const { return m_scroll; }

    // Applies the X11 modifier state of a key event.
    void ShowNativeModifiers(quint32 nativeModifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddPane(QStatusBar* statusBar, const QString& text);

    QLabel* m_caps;
    QLabel* m_num;
    QLabel* m_scroll;
};
