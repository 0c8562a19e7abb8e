#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// The about box: the application icon, "Skelvar  Version " and the program's
// version, the home address, and OK. Clicking the address opens the home page
// (through openHome) and leaves the box open.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 100;
    static constexpr int IDC_HOME_LINK = 1013;

    CAboutDlg(const QString& version, const QUrl& home, std::function<void()> openHome, QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return m_version; }
    QLabel* HomeLink() const { return m_homeLink; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLabel* m_version = nullptr;
    QLabel* m_homeLink = nullptr;
    QPushButton* m_ok = nullptr;
};
