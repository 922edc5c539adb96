/*
 * Holds the expected place and size of controls on the setup forms as one fixed table and hands it
 * out as a read-only view. The rows are plain literals and no form is looked at here, so a change
 * to a form's layout does not reach the table by itself. A row is identified by form and control
 * together, since names such as BackButton occur on several forms. Positions count from the parent
 * named in the row, which is not always the form.
 */
#pragma once
// Where the pages' controls sit as designed, at 96 pixels per inch: the forms' resources as the
// pages are laid out (the maker line as the backdrop's creation handler moves it). Labels that
// size themselves are left out; their size follows the text.
#include <span>

namespace setup_test {

struct LayoutRow {
  const char* form;
  const char* control;
  const char* cls;
  // The form itself or a panel on it. RequiredEdit has left 127 inside Panel2, whose own left is
  // 156, so it starts at 283 on the form.
  const char* parent;
  // Width and height are sizes, not far edges: BackButton on the install page runs from 222 to 222
  // + 89 = 311, and InstallButton begins at 322.
  int left, top, width, height;
};

// The array is static, so the span stays valid after the return and callers have nothing to free.
inline std::span<const LayoutRow> PageLayout() {
  // DirName and GroupsComboBox lie over the area of Panel2 but have the form as parent, so their
  // positions count from the form.
  static const LayoutRow rows[] = {
      // Moved under the title by the backdrop's creation handler.
      {"SetupForm", "LuminaryLabel", "TLabel", "SetupForm", 0, 57, 143, 16},
      {"WelcomeForm", "SetupImage", "TImage", "WelcomeForm", 18, 12, 119, 259},
      {"WelcomeForm", "IconImage", "TImage", "WelcomeForm", 158, 14, 37, 39},
      {"WelcomeForm", "Label1", "TLabel", "WelcomeForm", 214, 13, 259, 52},
      {"WelcomeForm", "Label2", "TLabel", "WelcomeForm", 158, 80, 153, 16},
      {"WelcomeForm", "Label3", "TLabel", "WelcomeForm", 158, 100, 270, 16},
      {"WelcomeForm", "Label4", "TLabel", "WelcomeForm", 158, 170, 361, 31},
      {"WelcomeForm", "Label5", "TLabel", "WelcomeForm", 158, 212, 359, 47},
      {"WelcomeForm", "CancelButton", "TButton", "WelcomeForm", 422, 300, 89, 25},
      {"WelcomeForm", "NextButton", "TButton", "WelcomeForm", 322, 300, 89, 25},
      {"WelcomeForm", "DeviderPanel", "TPanel", "WelcomeForm", 18, 290, 499, 2},
      {"WelcomeForm", "BackButton", "TButton", "WelcomeForm", 220, 300, 89, 25},
      {"ExitForm", "SetupImage", "TImage", "ExitForm", 18, 14, 119, 259},
      {"ExitForm", "IconImage", "TImage", "ExitForm", 162, 16, 37, 39},
      {"ExitForm", "ExitLabel", "TLabel", "ExitForm", 210, 14, 301, 49},
      {"ExitForm", "MessageLabel", "TLabel", "ExitForm", 164, 80, 349, 67},
      {"ExitForm", "ErrorLabel", "TLabel", "ExitForm", 166, 170, 347, 101},
      {"ExitForm", "DeviderPanel", "TPanel", "ExitForm", 18, 292, 499, 2},
      {"ExitForm", "ExitButton", "TButton", "ExitForm", 420, 300, 89, 25},
      {"ExitForm", "BackButton", "TButton", "ExitForm", 320, 300, 89, 25},
      {"InstallForm", "Gauge1", "TGauge", "InstallForm", 156, 246, 361, 29},
      {"InstallForm", "SetupImage", "TImage", "InstallForm", 22, 18, 119, 259},
      {"InstallForm", "Panel2", "TPanel", "InstallForm", 156, 16, 361, 191},
      {"InstallForm", "Image2", "TImage", "Panel2", 10, 10, 37, 37},
      {"InstallForm", "Label2", "TLabel", "Panel2", 36, 144, 49, 35},
      {"InstallForm", "Label3", "TLabel", "Panel2", 212, 104, 49, 33},
      {"InstallForm", "Label5", "TLabel", "Panel2", 36, 102, 55, 33},
      {"InstallForm", "FullRadioButton", "TRadioButton", "Panel2", 54, 10, 81, 17},
      {"InstallForm", "MinRadioButton", "TRadioButton", "Panel2", 54, 34, 113, 17},
      {"InstallForm", "RequiredEdit", "TEdit", "Panel2", 127, 108, 64, 21},
      {"InstallForm", "AvailableEdit", "TEdit", "Panel2", 273, 108, 75, 21},
      {"InstallForm", "Panel1", "TPanel", "InstallForm", 156, 212, 361, 29},
      {"InstallForm", "DirName", "TEdit", "InstallForm", 280, 84, 227, 24},
      {"InstallForm", "InstallButton", "TButton", "InstallForm", 322, 300, 89, 25},
      {"InstallForm", "ExitButton", "TButton", "InstallForm", 422, 300, 89, 25},
      {"InstallForm", "DividerPanel", "TPanel", "InstallForm", 18, 290, 499, 2},
      {"InstallForm", "GroupsComboBox", "TComboBox", "InstallForm", 282, 168, 227, 24},
      {"InstallForm", "DirButton", "TBitBtn", "InstallForm", 176, 82, 89, 25},
      {"InstallForm", "BackButton", "TButton", "InstallForm", 222, 300, 89, 25},
  };
  // The span takes its length from the array, so a new row needs no count changed.
  return rows;
}

}  // namespace setup_test
