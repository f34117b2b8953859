#pragma once

// The views of the platform's kinds, one family a file, made for the kinds table
// (ZorQtKinds.cpp).

#include <memory>

#include "ZorQtRenderer.h"

// ZorQtContainerViews.cpp
std::unique_ptr<ZorQtView> ZorQtNewContainerView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewGridView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewScrollableAreaView(ZorQtRenderer& iRenderer,
                                                      ZorVidCtl& iControl);
// ZorQtLeafViews.cpp
std::unique_ptr<ZorQtView> ZorQtNewLabelView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewButtonView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewCheckButtonView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewLineEditorView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewTextEditorView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewNinePatchView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewColorSquareView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
// ZorQtListViews.cpp
// Names the list row ipInside is in after its labels, and its buttons after the row; nothing
// when ipInside is in no list row. Called again as a row's label changes.
void ZorQtNameListRow(QWidget* ipInside);
std::unique_ptr<ZorQtView> ZorQtNewListView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
std::unique_ptr<ZorQtView> ZorQtNewComboBoxView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
// ZorQtFlyoutView.cpp
std::unique_ptr<ZorQtView> ZorQtNewFlyoutView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
// ZorQtDialogView.cpp
std::unique_ptr<ZorQtView> ZorQtNewDialogView(ZorQtRenderer& iRenderer, ZorVidCtl& iControl);
