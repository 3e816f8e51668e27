#pragma once
// Files the tests of a program would each make alike and at length, made once.

#include <QString>
#include <functional>

// Copies to `to` a file that make makes once per build, test program and
// year, in a folder of its own beside the company templates: make is called
// under a lock each time, in that folder, and may find its file still
// current; the path it gives back is copied. False, with the reason in
// error, when either fails.
bool ZQTestCopyMadeOnce(const QString& name, const std::function<QString(const QString& folder, QString* error)>& make,
                        const QString& to, QString* error = nullptr);
