#pragma once

// A text editor of several lines: a line editor whose text may hold line feeds, one line each.
// Enter starts a new line instead of committing; the text is committed when the editor is left.
// Everything else (text and edit text, read-only flag, validator, events) is the line editor's.

#include "ZorVidCtlLineEditor.h"

class ZOR_EXPORT ZorVidCtlTextEditor : public ZorVidCtlLineEditor {
  ZorDeclareClass;

 public:
  ZorVidCtlTextEditor();
  ~ZorVidCtlTextEditor() override;
};
ZorDeclareReferences(ZorVidCtlTextEditor);
