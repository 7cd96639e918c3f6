#pragma once

class CFormView;

// What the output form adds to its template's controls on this desktop: the Delete key on
// the file list does what the Del button does, and every control has a name that a screen
// reader speaks, in the language of the template.
void PrepareFormControls(CFormView& form);
