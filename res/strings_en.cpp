/*
 * Holds the English text of the program's strings as id and text pairs, which EnglishStringTable
 * hands out as one span over a static array. Some ids are a base plus an offset. Job states sit at
 * IDS_JOB_STATE_NONE plus the IPP job-state number, from 3 (pending, shown as "waiting") to 9
 * (completed). File errors sit at AFX_IDP_FILE_NONE plus a cause from 1 to 14. Offsets without an
 * entry, such as states 0 to 2, have no text here. %1, %2 and %3 are numbered placeholders;
 * MakeDirect, for one, replaces %1 of IDS_DIRECT_UNKNOWN with the device name. "Page %u" takes a
 * printf-style number instead.
 */
#include "res/resource.h"
#include "res/stringtable.h"

// English string table (language 1033).
static const StringTableEntry kEnglish[] = {
    {IDR_MAINFRAME, "Rawcast\n\nRawcas\n\n\nRawcast.Document\nRawcas Document"},
    {IDC_OUTPUT, "Output\nOutput"},
    {AFX_IDS_APP_TITLE, "Rawcast"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},

    // Prompts of commands: status-bar text, then "\n" and the tooltip.
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_MRU_FILE1 + 0, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_FILE_MRU_FILE1 + 4, "Open this document"},
    {ID_FILE_MRU_FILE1 + 5, "Open this document"},
    {ID_FILE_MRU_FILE1 + 6, "Open this document"},
    {ID_FILE_MRU_FILE1 + 7, "Open this document"},
    {ID_APP_ABOUT, "Show program information and the version number\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {AFX_IDS_SCSIZE, "Change the window size"},
    {AFX_IDS_SCMOVE, "Change the window position"},
    {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
    {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
    {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
    {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
    {AFX_IDS_SCTASKLIST, "Activate Task List"},
    {AFX_IDS_HIDE, "&Hide"},

    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_UNTITLED, "Untitled"},

    // Printing of a document by the platform.
    {AFX_IDS_PRINTONPORT, "on %1"},
    {AFX_IDS_PRINTPAGENUM, "Page %u"},
    {AFX_IDS_PRINTDEFAULTEXT, "prn"},
    {AFX_IDS_PRINTDEFAULT, "output.prn"},
    {AFX_IDS_PRINTFILTER, "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||"},
    {AFX_IDS_PRINTCAPTION, "Print to File"},
    {AFX_IDS_PRINTTOFILE, "to %1"},

    {AFX_IDS_UNNAMED_FILE, "an unnamed file"},
    {AFX_IDS_MEMORY_EXCEPTION, "Out of memory."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FAILED_TO_START_PRINT, "Could not start print job."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "Insufficient memory to perform operation."},
    {AFX_IDP_UNREG_DONE,
     "System registry entries have been removed and the INI file (if any) was deleted."},
    {AFX_IDP_NO_ERROR_AVAILABLE, "No error message is available."},
    {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
    {IDS_PRINT_JOB_INCOMPLETE, "The print job could not be completed."},
    {IDS_SERVER_UNREACHABLE, "The print server %1 could not be reached."},
    {IDS_SERVER_NO_ANSWER, "The print server %1 did not answer."},
    {IDS_AUTH_REQUIRED, "authentication required"},
    {IDS_FILE_LOCKED, "another program is writing it"},
    {IDS_NOT_REGULAR_FILE, "not a regular file"},
    {IDS_NO_PRINTER, "No printer: choose one in File > Print Setup"},

    {IDS_PRINT_SETUP_TITLE, "Print Setup"},
    {IDS_PRINT_SETUP_PRINTER, "&Printer:"},
    {IDS_PRINT_SETUP_NAME, "Name"},
    {IDS_PRINT_SETUP_DRIVER, "Driver"},
    {IDS_PRINT_SETUP_STATUS, "Status"},
    {IDS_PRINT_SETUP_LOCATION, "Location"},
    {IDS_PRINT_SETUP_URI, "URI"},
    {IDS_PRINT_SETUP_DEFAULT, "%1 (Default)"},
    {IDS_PRINT_SETUP_NONE, "No printers are installed."},
    {IDS_DIALOG_OK, "OK"},
    {IDS_DIALOG_CANCEL, "Cancel"},

    // The command line's "--help": %1 the program's name, %2 the settings file.
    {IDS_USAGE, "Usage: %1 [FILE]\n"
                "       %1 -p FILE\n"
                "       %1 -pt FILE PRINTER [DRIVER [PORT]]\n"
                "\n"
                "Sends files to a printer byte for byte, as one raw print job.\n"
                "\n"
                "  FILE        open the window with this file in its list (a second file name\n"
                "              is ignored)\n"
                "  -p FILE     send FILE to the current printer without showing the window;\n"
                "              the job's id goes to standard output, as lp writes it\n"
                "  -pt FILE PRINTER [DRIVER [PORT]]\n"
                "              send FILE to the CUPS destination PRINTER instead; with DRIVER\n"
                "              \"direct\", to the printer at the URI PORT (socket://HOST[:PORT],\n"
                "              ipp://HOST[:PORT]/PATH, ipps://..., a character device) or to\n"
                "              the direct printer PRINTER of File > Print Setup\n"
                "  --help      show this help\n"
                "  --version   show the version\n"
                "\n"
                "Settings (block size, printer, recent files): %2\n"
                "\n"
                "Exit status: 0 when the window was closed or the file reached the printer whole,\n"
                "1 when the file of -p or -pt did not (the reason goes to standard error),\n"
                "130 or 143 when SIGINT or SIGTERM ended -p or -pt.\n"},
    {IDS_STDOUT_FAILED, "Could not write to standard output: %1"},
    {IDS_OUTPUT_PROGRESS, "Output Progress"},

    // What became of a job: "Job %1: %2, %3 sent" takes the job, the files and the bytes.
    {IDS_JOB_SENT, "Job %1: %2, %3 sent"},
    {IDS_JOB_NONE, "No job: %1, %2 sent"},
    {IDS_FILES_ONE, "1 file"},
    {IDS_FILES, "%1 files"},
    {IDS_FILES_OF, "%1 of %2 files"},
    {IDS_BYTES_ONE, "1 byte"},
    {IDS_BYTES, "%1 bytes"},
    {IDS_JOB_PASSED_OVER, "%1 could not be opened"},
    {IDS_REQUEST_ID, "request id is %1 (%2, %3)"},
    {IDS_JOB_STATE_NONE + 3, "waiting"},
    {IDS_JOB_STATE_NONE + 4, "held"},
    {IDS_JOB_STATE_NONE + 5, "printing"},
    {IDS_JOB_STATE_NONE + 6, "stopped"},
    {IDS_JOB_STATE_NONE + 7, "canceled"},
    {IDS_JOB_STATE_NONE + 8, "aborted by the printer"},
    {IDS_JOB_STATE_NONE + 9, "completed"},
    {IDS_PRINTER_STOPPED, "printer stopped"},

    {IDS_PASSWORD_TITLE, "Password"},
    {IDS_PASSWORD_PROMPT, "The print server %1 asks for a user name and password."},
    {IDS_PASSWORD_RETRY, "The user name or password was not accepted."},
    {IDS_PASSWORD_USER, "&User name:"},
    {IDS_PASSWORD_PASSWORD, "&Password:"},
    {IDS_DIRECT_ADD, "&Add Direct Printer..."},
    {IDS_DIRECT_REMOVE, "&Remove"},
    {IDS_DIRECT_TITLE, "Add Direct Printer"},
    {IDS_DIRECT_NAME, "&Name:"},
    {IDS_DIRECT_URI, "&URI:"},
    {IDS_DIRECT_URI_EXAMPLE, "socket://192.168.1.20:9100"},
    {IDS_DIRECT_URI_FORMS, "socket://HOST[:PORT]  (AppSocket, port 9100 when none is given)\n"
                           "ipp://HOST[:PORT]/PATH  or  ipps://HOST[:PORT]/PATH\n"
                           "a character device: /dev/usb/lp0, file:/dev/ttyS0"},
    {IDS_DIRECT_NAME_EMPTY, "Enter a name for the printer."},
    {IDS_DIRECT_NAME_BAD, "A printer's name cannot contain a comma or a control character."},
    {IDS_DIRECT_NAME_TAKEN, "A printer named \"%1\" already exists."},
    {IDS_DIRECT_URI_EMPTY, "Enter the printer's URI."},
    {IDS_DIRECT_URI_SYNTAX, "\"%1\" is not the URI of a direct printer."},
    {IDS_DIRECT_NOT_DEVICE, "%1 is not a character device: nothing is written to it."},
    {IDS_DIRECT_UNKNOWN, "There is no direct printer named \"%1\"."},
    {IDS_DIRECT_UNREACHABLE, "The printer %1 could not be reached: %2"},
    {IDS_DIRECT_OPEN_FAILED, "The printer %1 could not be opened: %2"},
    {IDS_DIRECT_SEND_FAILED, "Sending to the printer %1 failed: %2"},
    {IDS_DIRECT_STALLED, "The printer %1 took no data for %2 seconds."},
    {IDS_DIRECT_NO_ANSWER, "The printer %1 did not answer."},
    {IDS_DIRECT_NO_RAW, "The printer %1 does not accept raw data (application/octet-stream); "
                        "it accepts %2."},

    {AFX_IDP_FILE_NONE + 1, "An unknown error occurred while accessing %1."},
    {AFX_IDP_FILE_NONE + 2, "%1 was not found."},
    {AFX_IDP_FILE_NONE + 3, "%1 contains an invalid path."},
    {AFX_IDP_FILE_NONE + 4, "%1 could not be opened because there are too many open files."},
    {AFX_IDP_FILE_NONE + 5, "Access to %1 was denied."},
    {AFX_IDP_FILE_NONE + 6, "An invalid file handle was associated with %1."},
    {AFX_IDP_FILE_NONE + 7, "%1 could not be removed because it is the current directory."},
    {AFX_IDP_FILE_NONE + 8, "%1 could not be created because the directory is full."},
    {AFX_IDP_FILE_NONE + 9, "Seek failed on %1"},
    {AFX_IDP_FILE_NONE + 10, "A hardware I/O error was reported while accessing %1."},
    {AFX_IDP_FILE_NONE + 11, "A sharing violation occurred while accessing %1."},
    {AFX_IDP_FILE_NONE + 12, "A locking violation occurred while accessing %1."},
    {AFX_IDP_FILE_NONE + 13, "Disk full while accessing %1."},
    {AFX_IDP_FILE_NONE + 14, "An attempt was made to access %1 past its end."},
};

// Some texts are used together or in fixed shapes. IDS_DIRECT_URI_FORMS is put on its own line
// after a URI problem by MakeDirect. IDR_MAINFRAME holds seven fields split by "\n", of which the
// second, fourth and fifth are empty. Each command prompt holds one "\n" between its status-bar
// text and its tooltip. The recent-file prompt is repeated once for each of the eight slot ids,
// from ID_FILE_MRU_FILE1 + 0 to + 7.
std::span<const StringTableEntry> EnglishStringTable()
{
    // The span takes its length from the array's type, so entries can be added or removed above
    // without keeping a count by hand.
    return kEnglish;
}
