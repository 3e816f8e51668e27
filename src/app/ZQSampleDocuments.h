#pragma once
// The sample company's documents, saved as a clerk saves them: each form
// opened from the main window's menu, numbered from its document type,
// typed key by key, saved through the record bar with its questions
// answered, and closed; the stock each one moves costed as the stock service
// costs it. So the sample (and the demo made from it) holds documents whose
// every balance is the one the forms keep.
//
// The sample database is made before anyone logs on, so the documents are
// saved by a run of the program of its own, on no screen: started with
// "--sample-documents <file>", it logs on to that file as an administrator of
// a data folder of its own, saves the documents and ends.

#include <QString>
#include <functional>

#include "zq_app_export.h"

class CMainFrame;
class CQDataSource;

// What the documents of the sample are; part of the sample database's stamp,
// so that a changed list makes the database again.
ZQ_APP_EXPORT QString ZQSampleDocumentsVersion();

// Saves the sample documents through the forms of the main window, logged on
// to a company that holds the sample's masters. False, with the document and
// what the program said, when one could not be saved; the documents saved
// before it stay.
ZQ_APP_EXPORT bool ZQSaveSampleDocuments(CMainFrame* frame, CQDataSource& company, QString* error);

// The run "--sample-documents <file>": 0 when every document was saved; the
// reason goes to the standard error.
ZQ_APP_EXPORT int ZQRunSampleDocuments(const QString& sampleFile);

// Starts that run of the given program on the file and waits for it.
// whileWaiting, when given, is called every tenth of a second until the run ends
// (the first start's progress window keeps itself drawn by it).
ZQ_APP_EXPORT bool ZQMakeSampleDocumentsInProgram(const QString& program, const QString& sampleFile, QString* error,
                                                  const std::function<void()>& whileWaiting = {});
