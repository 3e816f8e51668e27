#pragma once
// What happens when a question finds no answer in a test: ZQScriptedUi
// reports each question it had no queued answer for here, and so does the
// gateway the test main installs beneath it. The test main installs a handler
// that fails the running test with the question's text; without one the
// question is only recorded.

#include <QString>
#include <functional>

#include "zq_tools_export.h"

using ZQUnansweredHandler = std::function<void(const QString& what)>;
ZQ_TOOLS_EXPORT void ZQSetUnansweredHandler(ZQUnansweredHandler handler);
// Hands "what" to the installed handler, if any.
ZQ_TOOLS_EXPORT void ZQReportUnanswered(const QString& what);
