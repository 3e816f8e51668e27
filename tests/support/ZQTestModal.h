#pragma once
// The tests' modal guard fails a test whose code runs a dialog with exec()
// past the UI gateway. A test that shows one of the program's own dialogs of
// Qt (the file dialog of the real gateway) and works it with its own hands
// while it runs lets the guard pass the dialogs of that class for a while.

#include <QByteArray>

class ZQDrivenModal {
public:
    explicit ZQDrivenModal(const char* className);
    ~ZQDrivenModal();
    ZQDrivenModal(const ZQDrivenModal&) = delete;
    ZQDrivenModal& operator=(const ZQDrivenModal&) = delete;
    static bool Driven(const char* className);

private:
    QByteArray m_className;
};
