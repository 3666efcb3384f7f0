#include "velkdoc.h"

#include "velkview.h"

#include <QIODevice>

bool CVelkDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CVelkDoc::DeleteContents() {
    m_openedProblem = Problem();
}

bool CVelkDoc::Serialize(QIODevice& file, bool storing, QString& error) {
    if (storing) {
        const auto* view = GetViews().empty() ? nullptr : dynamic_cast<CVelkView*>(GetViews()[0]);
        file.write(FormatProblemFile(view != nullptr ? view->GetProblem() : m_openedProblem));
        return true;
    }

    // One byte more than a problem file may have, so that a larger one is recognised.
    QByteArray text(MAX_PROBLEM_FILE_SIZE + 1, Qt::Uninitialized);
    qsizetype length = 0;
    while (length < text.size()) {
        const qint64 read = file.read(text.data() + length, text.size() - length);
        if (read < 0) {
            error = file.errorString();
            return false;
        }
        if (read == 0) {
            break;
        }
        length += read;
    }
    text.truncate(length);

    ParsedProblemFile parsed = ParseProblemFile(text);
    if (!parsed.problem) {
        error = parsed.error;
        return false;
    }
    m_openedProblem = *parsed.problem;
    return true;
}
