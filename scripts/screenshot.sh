#!/usr/bin/env bash
# Starts the real program on a virtual X server, drives it with key presses
# and writes screenshots of its main window:
#   list.png      list style on the demo data
#   icon.png      icon style ("Icon Style Main Menu")
#   joint.png     Canadian edition after Alt+J (blue)
#   illness.png   Canadian edition after Alt+S, then Alt+C (yellow)
#   joint-key.png, illness-key.png  the same looks from the bare keys J and C
#   options.png   the Options menu open (the touch keyboard item greyed
#                 without a touch screen)
#   about.png     the About box (Help, About)
#   address.png   "Address Info" (Options, Licensee Address/Info), typed in
#   pdf-options.png  the "PDF Options Form" (Options, PDF / EMail Options)
#   email-question.png  the first start's "Email Configuration" question
#   product-menu.png  the product database menu ("Manage Product Database")
#   category-list.png, category-html.png  "List all Categories", both pages
#   bulletins-menu.png, help-menu.png  the menus of V and the Help button
#   login.png     a multi-user copy started with u:demo: the filled log-in
#   login-model.png, login-done.png  the model list, then the main window as DEMO
#   client-typed.png     "Enter Client Information" with a client typed in
#   client-restart.png   the same window after a restart: the same client
#   comparison.png       F3 there: the comparison window's sorted grid
#   multi-dialog.png, comparison-multi.png  its "Multiple Categories" dialog
#                 with three categories ticked, then the grid grouped by them
#   value-options.png   Options, present value: the quote value options dialog
#   update-menu.png  the update menu of "&Install Next Update"
#   interval.png  "Number of days between update checks" (the interval item)
#   midmonth.png  the manual mid-month question of a start with automatic
#                 downloading switched off
#   products-disabled.png  "Disable Products by Category" with three products
#                        red-crossed
#   state-list.png, state-page.png  "Enable/Disable State Codes" and the
#                        state availability page of its first product, New
#                        York and California set as not approved
#   listing.png          "List all Companies in System", then companies.pdf
#                        written through its "Print to PDF File"
#   single-product.png   F2 in the main window: a permanent product year by year
#   rate-class.png       the same window's rate-class popup (Ctrl+R)
#   single-options.png   the same window's Options menu with its commands
#   single-csv-dialog.png, single-csv.png  its CSV export: the save dialog,
#                        then the window after single.csv was written
#   single-whole-life.png  the same window on a whole life product picked by
#                        company and product: year lines, cash and paid-up values
#   comparison-preview.png  its File, Print Preview: page 1 of the printout
#   company-info.png     "Company Information Directory" of the product menu
#   forms-agreement.png  "Life Company Forms": the first company's agreement
#   forms.png            its forms under their class headings, one class ticked
#   hint.png      the usage hint after the comparison's first results
#   comparison-two-columns.png  Options, "Annual & Monthly": two premium columns
#   comparison-accumulated.png  Options, "Accumulated premiums ...", confirmed
#   single-preview.png   the single-product window's File, Print Preview
#   comparison-preview-accumulated.png  its printout's preview: the ordered page
#   single-detail-preview.png  the single-product window's Options, "Product
#                        Detail": page 1 of the detail pages in the preview
# and prints the time from start to the shown window, first and later runs.
#
#   scripts/screenshot.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
[ -n "${SCREENSHOT_TRACE:-}" ] && set -x

build=${1:-build}
out=${2:-$build/screenshots}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${DISPLAY:-}" ] || [ "${SCREENSHOT_INNER:-}" != 1 ]; then
  # Start the search for a free display at a number of our own, so that runs
  # started side by side do not race for the same one.
  exec env SCREENSHOT_INNER=1 xvfb-run -a -n $((100 + $$ % 800)) -e "${SCREENSHOT_XVFB_LOG:-/dev/null}" -s "-screen 0 1600x1000x24" "$0" "$build" "$out"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/scripts/assemble-run-folder.sh" "$build" "$work/us"
"$here/scripts/assemble-run-folder.sh" "$build" "$work/ca" --canadian

pid=
start_args=()
start() {
  local folder=$1
  local t0=$(date +%s%N)
  (cd "$folder" && exec ./vellomark "${start_args[@]}") &
  pid=$!
  window=
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "Vellomark" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.01
  done
  [ -n "$window" ] || { echo "no window" >&2; exit 1; }
  echo "$(basename "$folder"): window shown after $(( ($(date +%s%N) - t0) / 1000000 )) ms"
  sleep 0.5
  xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
}
stop() {
  # Without a window manager a closed dialog leaves the focus nowhere.
  xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
  options_menu
  # The last item of the options menu is "Exit".
  xdotool key Up Return
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end through Options, Exit: ended it" >&2
    kill "$pid"
  fi
  wait "$pid" || true
}
# OK on the first start's e-mail question ("Outlook Express or something else",
# the choice it starts with).
answer_email() {
  local dialog
  dialog=$(xdotool search --onlyvisible --name "Email Configuration" | head -1)
  xdotool windowfocus "$dialog" || true; sleep 0.2; xdotool windowfocus "$dialog" key Return || true
  sleep 0.3
}
# The main window stands at 0,0. Its menus are opened with the mouse, which
# reaches them whichever window holds the keyboard (the start-up pass shows
# the client window beside it).
options_menu() { xdotool mousemove 33 8 click 1; sleep 0.3; }
help_menu() { xdotool mousemove 84 8 click 1; sleep 0.3; }
shot() {
  sleep 0.6
  local geometry=${2:-800x560}
  [[ $geometry == *+* ]] || geometry="$geometry+0+0"
  import -window root -crop "$geometry" "$out/$1"
}

start "$work/us"   # first run: builds the product indexes, asks the e-mail question
shot email-question.png
answer_email
sleep 0.3
stop
start "$work/us"
shot list.png
options_menu
shot options.png
xdotool key Escape
sleep 0.3
options_menu; xdotool key Return   # "Icon Style Main Menu", the first option
shot icon.png
options_menu; xdotool key Return   # back to the list
sleep 0.3
xdotool mousemove 150 137 click 1   # "Manage Product Database"
shot product-menu.png
# "List all Categories" is the sixth item.
xdotool key Down Down Down Down Down Down Return
shot category-list.png 1200x780+200+100
xdotool key ctrl+Tab
shot category-html.png 1200x780+200+100
xdotool key Escape
sleep 0.3
xdotool mousemove 150 354 click 1   # "Bulletins and File Finder"
shot bulletins-menu.png
xdotool key Escape
sleep 0.3
help_menu; xdotool key Up Return   # "&About", the last item
shot about.png
xdotool key Escape
sleep 0.3
# Without a window manager the closed box leaves no focus behind.
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
# "Licensee Address/Info" lies above "Create Desktop Shortcut", the two
# download items and "Exit".
options_menu; xdotool key Up Up Up Up Up Return
sleep 0.5
xdotool type --delay 20 "12 Main St"
xdotool key Tab
xdotool type --delay 20 "Albany NY 12207"
xdotool key Tab
xdotool type --delay 20 "5185550199"
shot address.png
xdotool key Escape
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
# "PDF / EMail Options" lies just above "Licensee Address/Info".
options_menu; xdotool key Up Up Up Up Up Up Return
sleep 0.5
import -window root "$out/pdf-options.png"
xdotool key Escape
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
# The update items.
xdotool mousemove 150 416 click 1   # "&Install Next Update", the button above Help
shot update-menu.png 800x620
xdotool key Escape
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
options_menu; xdotool key Up Up Return   # the interval item, above "Exit"
sleep 0.5
shot interval.png
xdotool key Escape
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
options_menu; xdotool key Up Up Up Return   # automatic downloading off
stop
start "$work/us"   # never checked: the manual mid-month question
shot midmonth.png
# Only the modal question takes keys: No to it.
for w in $(xdotool search --onlyvisible --name "Vellomark Quotation System"); do
  xdotool windowfocus "$w" key Escape 2>/dev/null || true
done
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
options_menu; xdotool key Up Up Up Return   # automatic downloading on again
stop

# A multi-user copy: the settings record's Network byte (254) set, Master (253) clear.
"$here/scripts/assemble-run-folder.sh" "$build" "$work/net"
printf '\x00\x01' | dd of="$work/net/PELL.PRM" bs=1 seek=253 conv=notrunc status=none
rm -f "$work/net/email.tmp"
start_args=(u:demo)
start "$work/net"
shot login.png
sleep 0.5
shot login-model.png
login=$(xdotool search --onlyvisible --name "Multi User Login" | head -1)
xdotool windowfocus "$login" || true; sleep 0.2; xdotool windowfocus "$login" key Return || true   # the MASTER's settings for the new user
sleep 1
shot login-done.png
echo "log while DEMO works: $(od -An -c "$work/net/UserID.Log" | tr -s ' ') ($(stat -c %s "$work/net/UserID.Log") bytes)"
echo "caption: $(xdotool getwindowname "$window")"
stop
echo "log after closing: $(stat -c %s "$work/net/UserID.Log") bytes; users: $(ls "$work/net/users")"
start_args=()
# The client window: a client typed in, then the program started again.
# The start-up pass shows it beside the main window; it takes the keys.
focus_client() {
  sleep 0.8
  local client
  client=$(xdotool search --onlyvisible --name "Enter Client Information" | head -1)
  xdotool windowfocus "$client" || true
  sleep 0.3
}
start "$work/us"
focus_client
type_field() {
  xdotool key "$1" ctrl+a BackSpace
  xdotool type --delay 60 "$2"
}
type_field alt+n "Pat Doe"
type_field alt+f "250000"
type_field alt+a "35"
xdotool key Tab alt+m alt+k alt+t
xdotool type --delay 60 "NY"
sleep 0.3
shot client-typed.png 1000x620
# Esc stores the client and hands back to the main window.
xdotool key Escape
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
stop
start "$work/us"
focus_client
shot client-restart.png 1000x620
# F3 in the client window: every company's premiums for the client, sorted.
xdotool key F3
sleep 1.5
# The usage hint comes once, centred on the screen; its "&Close" ends it.
shot hint.png 1600x1000
hint=$(xdotool search --onlyvisible --name "^Hint$" | head -1 || true)
if [ -n "$hint" ]; then
  xdotool windowfocus "$hint" || true; sleep 0.2; xdotool key alt+c; sleep 0.3
  comparison=$(xdotool search --onlyvisible --name "Display Product Comparison" | head -1)
  xdotool windowfocus "$comparison" || true; sleep 0.3
fi
shot comparison.png 1000x620
# "Multiple Categories": tick three categories in the dialog, compare them.
xdotool key alt+m
sleep 0.8
xdotool key Down space Down space Down Down Down space
sleep 0.3
shot multi-dialog.png 1000x620
xdotool key Return
sleep 1.5
shot comparison-multi.png 1000x620
# Options, "Present Value Accumulated Cost ...": the quote value options dialog.
# The window lies at the screen's top left: its Options menu by the mouse.
xdotool mousemove 68 9 click 1
sleep 0.4
xdotool key Down Down Down Down Down Down Down Down Down Down Return
sleep 0.8
shot value-options.png 1000x620
xdotool key Escape
sleep 0.5
# The comparison printout in the preview window (File, "Print Pre&view").
comparison=$(xdotool search --onlyvisible --name "Display Product Comparison" | head -1)
xdotool windowfocus "$comparison" || true; sleep 0.2; xdotool windowfocus "$comparison" key alt+f || true
sleep 0.4
xdotool key v
sleep 3
import -window root "$out/comparison-preview.png"
xdotool key Escape
sleep 0.3
# Options, "Annual & Monthly" (the fifth item): annual and monthly columns.
xdotool mousemove 68 9 click 1
sleep 0.4
xdotool key Down Down Down Down Down Return
sleep 1.5
shot comparison-two-columns.png 1000x620
# Options, "Accumulated premiums ..." (the ninth), confirmed in its dialog.
xdotool mousemove 68 9 click 1
sleep 0.4
xdotool key Down Down Down Down Down Down Down Down Down Return
sleep 0.8
xdotool key Return
sleep 1.5
shot comparison-accumulated.png 1000x620
# Its printout in the preview: the ordered page of accumulations first.
comparison=$(xdotool search --onlyvisible --name "Display Product Comparison" | head -1)
xdotool windowfocus "$comparison" || true; sleep 0.2; xdotool windowfocus "$comparison" key alt+f || true
sleep 0.4
xdotool key v
sleep 3
import -window root "$out/comparison-preview-accumulated.png"
xdotool key Escape
sleep 0.3
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
# F2: the main menu's single-product window; its product list's last entry
# is the first company's permanent product.
xdotool key F2
sleep 1.5
single=$(xdotool search --onlyvisible --name "Display Single Product" | head -1)
if [ -n "$single" ]; then
  xdotool windowfocus "$single" || true; sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$single")"
  xdotool mousemove $((X + WIDTH - 130)) $((Y + 32)) click 1; sleep 0.5
  xdotool key End; sleep 0.3; xdotool key Return; sleep 1.5
  shot single-product.png 1100x700
  xdotool windowfocus "$single" || true; sleep 0.3
  xdotool key ctrl+r
  shot rate-class.png 1300x700
  xdotool key Escape; sleep 0.3
  # Its printout in the preview window (File, "Print Pre&view").
  xdotool windowfocus "$single" || true; sleep 0.3
  xdotool windowfocus "$single" key alt+f || true; sleep 0.4
  xdotool key v; sleep 3
  import -window root "$out/single-preview.png"
  xdotool key Escape; sleep 0.3
  # Its Options menu with the commands, then File, "Export as csv
  # file(Spreadsheet)": the save dialog with the client's name, saved as
  # single.csv beside the screenshots.
  xdotool windowfocus "$single" || true; sleep 0.3
  xdotool key alt+o; sleep 0.6
  shot single-options.png 1100x700
  xdotool key Escape; sleep 0.3
  xdotool windowfocus "$single" || true; sleep 0.3
  # Below the print items: Print, Preview, PDF, e-mail, Printer Setup, Set Margins.
  xdotool key alt+f; sleep 0.5; xdotool key Down Down Down Down Down Down Return; sleep 1.2
  shot single-csv-dialog.png 1100x700
  # A file left by an earlier run would bring the overwrite question.
  rm -f "$out/single.csv"
  xdotool key ctrl+a; xdotool type --delay 20 "$out/single.csv"; xdotool key Return; sleep 1
  shot single-csv.png 1100x700
  # Options, "Product Detail" (its last item): the detail pages in the preview.
  xdotool windowfocus "$single" || true; sleep 0.3
  xdotool key alt+o; sleep 0.5; xdotool key Up Return; sleep 3
  import -window root "$out/single-detail-preview.png"
  xdotool key Escape; sleep 0.3
fi
# The same window on a whole life product, picked through its combos: the
# company by its name, then its product whose name goes on with "Whole". The
# year lines above, the guaranteed cash and paid-up values below.
if [ -n "$single" ]; then
  whole_life_company="Lakemont Mutual"
  xdotool windowfocus "$single" || true; sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$single")"
  xdotool mousemove $((X + 130)) $((Y + 32)) click 1; sleep 0.5
  xdotool type --delay 30 "$whole_life_company"; xdotool key Return; sleep 1.5
  xdotool mousemove $((X + WIDTH - 130)) $((Y + 32)) click 1; sleep 0.5
  xdotool type --delay 30 "${whole_life_company%% *} Whole"; xdotool key Return; sleep 1.5
  shot single-whole-life.png 1100x700
fi
xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
stop

# The product database window: products of a category red-crossed, then one
# product's state availability page.
product_menu() {
  xdotool windowfocus "$window" || true; sleep 0.2; xdotool windowfocus "$window" || true
  xdotool mousemove 150 137 click 1; sleep 0.5
}
window_at() {
  local found
  found=$(xdotool search --onlyvisible --name "$1" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$found")"
}
start "$work/us"
focus_client
product_menu
# "Disable Products by Category" is the tenth item; the window stands at 0,0.
xdotool key Down Down Down Down Down Down Down Down Down Down Return
sleep 1
for row in 1 3 4; do xdotool mousemove 31 $((95 + 15 * row)) click 1; sleep 0.2; done
shot products-disabled.png 660x470
xdotool key Escape
sleep 0.3
product_menu
xdotool key Down Down Down Down Down Down Down Down Down Down Down Return   # "Enable/Disable State Codes"
sleep 1
shot state-list.png 660x470
xdotool mousemove 100 110 click --repeat 2 --delay 80 1
sleep 1
window_at "Enable Or Disable State Codes"
# Enter in the "Not Approved" list moves on to its "Set" button.
xdotool mousemove $((X + 300)) $((Y + 330)) click 1
xdotool type --delay 40 "ny,ca"
xdotool key Return space
shot state-page.png "${WIDTH}x${HEIGHT}+${X}+${Y}"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.3
product_menu
xdotool key Down Down Return   # "List all Companies in System"
sleep 1
shot listing.png 660x470
# "Print to PDF File", then OK; the file dialog takes the name.
xdotool mousemove 39 175 click 1
sleep 0.3
xdotool mousemove 502 430 click 1
sleep 1
save=$(xdotool search --onlyvisible --name "Save|Listing" | tail -1)
echo "save dialog: $(xdotool getwindowname "$save" 2>/dev/null)"
xdotool windowfocus "$save" || true; sleep 0.2
xdotool key ctrl+a
xdotool type --delay 20 "$out/companies.pdf"
xdotool key Return
sleep 2
if [ -f "$out/companies.pdf" ]; then
  echo "companies.pdf: $(pdftotext -layout "$out/companies.pdf" - | grep -c .) lines, $(pdftotext "$out/companies.pdf" - | grep -o 'Page [0-9]* of [0-9]*' | head -1)"
else
  echo "companies.pdf was not written" >&2
fi
xdotool key Escape
sleep 0.3
stop

# The company information window, then the forms library of the first
# company: its agreement, then its forms with the "Policy Service" run ticked.
start "$work/us"
xdotool mousemove 150 137 click 1   # "Manage Product Database"
sleep 0.3
# "Company Information Directory" is the thirteenth item.
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Return
sleep 0.5
import -window root "$out/company-info.png"
info=$(xdotool search --onlyvisible --name "Company Information" | head -1)
xdotool windowfocus "$info" || true; sleep 0.2; xdotool windowfocus "$info" key Escape || true
sleep 0.3
xdotool mousemove 150 323 click 1   # "Life Company Forms"
sleep 1
shot forms-agreement.png 1200x640
agreement=$(xdotool search --onlyvisible --name "FORMS USE AGREEMENT" | head -1)
xdotool windowfocus "$agreement" || true; sleep 0.2; xdotool windowfocus "$agreement" key Return || true
sleep 0.5
xdotool mousemove 21 197 click 1   # the "Policy Service" heading's tick box
shot forms.png 1200x560
forms=$(xdotool search --onlyvisible --name "forms for" | head -1)
xdotool windowfocus "$forms" || true; sleep 0.2; xdotool windowfocus "$forms" key Escape || true
sleep 0.3
stop

start "$work/ca"
sleep 0.3
answer_email
stop
start "$work/ca"
# An Alt key clicks its button after a short flash: wait between presses.
press() {
  for k in "$@"; do xdotool key "$k"; sleep 0.4; done
}
press alt+j
shot joint.png
press alt+s alt+c   # the joint button reads "&Single Life" now
shot illness.png
press alt+s j
shot joint-key.png
press j c
shot illness-key.png
press c
stop
echo "screenshots in $out"
