#include "shell/KeyboardIndicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

// X11 core modifier bits: Lock is the Caps Lock, Mod2 the Num Lock on every
// usual keymap. Scroll Lock has no bit of its own.
constexpr quint32 kLockMask = 0x02;
constexpr quint32 kMod2Mask = 0x10;

} // namespace

CKeyboardIndicators::CKeyboardIndicators(QStatusBar* statusBar, bool platformReportsLocks)
    : QObject(statusBar),
      m_caps(AddPane(statusBar, QStringLiteral("CAP"))),
      m_num(AddPane(statusBar, QStringLiteral("NUM"))),
      m_scroll(AddPane(statusBar, QStringLiteral("SCRL"))) {
    if (platformReportsLocks) {
        qApp->installEventFilter(this);
    }
}

CKeyboardIndicators::~CKeyboardIndicators() {
    qApp->removeEventFilter(this);
}

QLabel* CKeyboardIndicators::AddPane(QStatusBar* statusBar, const QString& text) {
    auto* pane = new QLabel(text, statusBar);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8);
    pane->setEnabled(false);
    statusBar->addPermanentWidget(pane);
    return pane;
}

void CKeyboardIndicators::ShowNativeModifiers(quint32 nativeModifiers) {
    m_caps->setEnabled((nativeModifiers & kLockMask) != 0);
    m_num->setEnabled((nativeModifiers & kMod2Mask) != 0);
}

bool CKeyboardIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The state in an event is the state before the key: a lock key
        // itself shows its new state on its release.
        ShowNativeModifiers(key->nativeModifiers());
    }
    return QObject::eventFilter(watched, event);
}
