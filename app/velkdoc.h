#pragma once

#include "platform/document.h"

// The document of velk. The problem lives in the view and the process-wide tables, so the
// document holds nothing: its files are empty, and opening one reads nothing.
class CVelkDoc : public CDocument {
public:
    bool OnNewDocument() override;
    void Serialize(QIODevice& file, bool storing) override;
};
