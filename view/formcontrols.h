#pragma once

class CFormView;

// What the output form adds to its template's controls on this desktop: the Delete key on
// the file list does what the Del button does.
void PrepareFormControls(CFormView& form);
