# Sourced by run.sh and campaign.sh. target_flags NAME: sets the array `flags` to the
# target's dictionary (fuzz/NAME.dict) and its own options (fuzz/NAME.options, one flag a
# word), each when the file is there.
target_flags() {
  local here options
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  flags=()
  if [[ -f "$here/$1.dict" ]]; then flags+=(-dict="$here/$1.dict"); fi
  if [[ -f "$here/$1.options" ]]; then
    read -r -a options <"$here/$1.options"
    flags+=("${options[@]}")
  fi
}
