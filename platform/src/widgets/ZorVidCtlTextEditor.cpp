/*
 * Registers the text editor as a default-constructible subclass of the line editor, adding no
 * properties.
 */
#include "ZorVidCtlTextEditor.h"

#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtlTextEditor, ZorVidCtlLineEditor, "System", builder) {
  builder.DefaultFactory<ZorVidCtlTextEditor>();
}

ZorVidCtlTextEditor::ZorVidCtlTextEditor() = default;

ZorVidCtlTextEditor::~ZorVidCtlTextEditor() = default;
