#include "velkdoc.h"

#include <QIODevice>

bool CVelkDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CVelkDoc::DeleteContents() {
    m_problem = Problem();
}

void CVelkDoc::SetProblem(const Problem& problem) {
    m_problem = problem;
    SetModifiedFlag();
}

bool CVelkDoc::Serialize(QIODevice& file, bool storing, QString& error) {
    if (storing) {
        file.write(FormatProblemFile(m_problem));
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
    m_problem = *parsed.problem;
    return true;
}
