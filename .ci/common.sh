# SPDX-License-Identifier: MIT
# What the CI checks share. Sourced by each, from the project's top folder.
# shellcheck shell=bash

# Says why a check failed, on standard error, and stops it.
fail() {
    echo "$*" >&2
    exit 1
}

# Runs a check on a faulty input as CI runs every check, with set -e in
# force, and stops unless the check refuses it and says why, on standard
# error, which LOG keeps. Run as the condition of an if, or beside || or &&,
# the check would have set -e turned off for the whole of it, and a check
# that ends without a word in CI would seem to refuse the fault here: so it
# runs as a job of its own, and only its end is waited for in a condition.
# Call this as a command of its own, never in a condition, for the same
# reason.
must_refuse() { # WHAT LOG COMMAND...
    local what=$1 log=$2
    shift 2
    "$@" >/dev/null 2>"$log" &
    if wait $!; then
        fail "$what: the check passed it"
    fi
    [[ -s $log ]] || fail "$what: the check refused it without a word"
}

# Writes FILE, a g++ as Ubuntu 24.04 ships it: Debian's g++, with
# _FORTIFY_SOURCE=3 defined whenever it optimises.
ubuntu_gxx() { # FILE
    cat >"$1" <<'WRAPPER'
#!/bin/sh
# g++ as Ubuntu 24.04 ships it: _FORTIFY_SOURCE=3 whenever it optimises.
for argument in "$@"; do
    case $argument in -O*) exec /usr/bin/g++ -D_FORTIFY_SOURCE=3 "$@" ;; esac
done
exec /usr/bin/g++ "$@"
WRAPPER
    chmod +x "$1"
}

# A self-test's first step: the check, COMMAND..., on the checkout itself.
# Where the checkout fails it, the check's own words stand, this says that
# the fault is the checkout's, and the self-test stops before it plants a
# fault anywhere: a refusal of a planted fault means nothing while the
# checkout fails too. Run as a job of its own, with set -e in force, as
# must_refuse runs a check.
checkout_first() { # NAME COMMAND...
    local name=$1
    shift
    "$@" &
    wait $! || fail "$name fails on this checkout, as above: that is the fault to mend;" \
        "its self-test, which plants faults in copies, runs once the checkout passes"
}

# The rows of cmake/processors.txt, the table of Linux processors, one a
# line, each field split at "|" (the table says what each is).
processor_rows() {
    grep -v -e '^#' -e '^$' cmake/processors.txt
}

# The release's version, as project() in CMakeLists.txt names it.
release_version() {
    sed -n 's/^project(swop VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt
}

# The listing, as the program prints it with LF line ends, from its one home,
# tests/expected_writes.inc: one string literal a write, whose only escape
# is \n.
expected_listing() {
    local write
    sed -n 's/^"\(.*\)",$/\1/p' tests/expected_writes.inc | while IFS= read -r write; do
        printf '%b' "$write"
    done
}

# How many writes the listing takes, in the sources in FOLDER.
expected_write_count() { # [FOLDER]
    grep -c '^"' "${1:-.}/tests/expected_writes.inc" || true
}

# A copy of the project in DIRECTORY whose failure report takes a 4 KiB
# buffer, for the stack checks to refuse.
copy_with_larger_report() { # DIRECTORY
    local source_file=demonstration/program_run.cpp
    mkdir "$1"
    copy_sources "$1"
    sed -i 's/^constexpr std::size_t Report_Buffer_Size = 160;$/constexpr std::size_t Report_Buffer_Size = 4096;/' \
        "$1/$source_file"
    ! cmp -s "$source_file" "$1/$source_file" ||
        fail "no larger report buffer planted in $source_file"
}

# Copies the project's files, as they stand in the work tree, into DIRECTORY.
copy_sources() { # DIRECTORY
    git ls-files -z | xargs -0 tar -c | tar -x -C "$1"
}

# Copies them into DIRECTORY as a git repository of its own, every file
# added: what the source release takes there is what git tracks.
copy_as_repository() { # DIRECTORY
    copy_sources "$1"
    (cd "$1" && git init -q && git add -A)
}

# The relative links of a Markdown FILE, compressed or not, each once: links
# to other sites, and links to a heading of the same file, are left out.
relative_links() { # FILE
    zcat -f "$1" | grep -o '](\([^)#]*\)' | sed 's/^](//; s/)$//' |
        grep -v -e '^[a-z]*:' -e '^$' | sort -u || true
}

# That FILE is the project's LICENSE, which the MIT licence asks to go with
# every copy; NAME says whose file it is.
carries_licence() { # FILE [NAME]
    [[ -f $1 ]] || fail "${2:-$1}: no LICENSE"
    cmp -s "$1" LICENSE || fail "${2:-$1}: not the project's LICENSE"
}

# That a Debian copyright file (DEP-5) names the project's copyright holder
# and holds the MIT licence's text as LICENSE gives it.
copyright_holds_licence() { # COPYRIGHT NAME
    local holder
    holder=$(sed -n 's/^Copyright (c) //p' LICENSE)
    grep -qxF "Copyright: $holder" "$1" || fail "$2: its copyright file does not name $holder"
    diff <(awk 'text && /^ / { line = substr($0, 2); print (line == "." ? "" : line); next }
                { text = 0 }
                /^License: MIT$/ { text = 1 }' "$1") \
        <(sed -n '/^Permission is hereby granted/,$p' LICENSE) >/dev/null ||
        fail "$2: its copyright file does not hold the text of LICENSE"
}

# That LOG, which holds a configure's output, says nothing that reads as a
# fault where all is as it should be: no status line with "Failed", "Error",
# "not found" or "Could NOT find", no CMake error or warning, no preset
# variable with an empty value (a switch that this build does not use), and
# the hardening checks' findings only at the verbose log level. A tool that
# is really missing is said so in such words, but CI has every tool.
configure_is_calm() { # LOG NAME
    local alarming
    alarming=$(grep -E '^-- .*(Failed|Error|not found|Could NOT find)|^CMake (Error|Warning)|^  [A-Za-z_]+=""$|^-- Hardening of optimised builds:' "$1" || true)
    [[ -z $alarming ]] || {
        printf '%s\n' "$alarming" >&2
        fail "$2: configure says what reads as a fault, or a builder's detail, though all is as it should be"
    }
    echo "$2: configure says nothing that reads as a fault"
}

# WORDS as an extended regular expression that matches them as they stand,
# each "(.*)" in them matching a number, or GROUP where it is given; a "/"
# is escaped too, for sed's s/// as well as grep.
phrase_pattern() { # WORDS [GROUP]
    local group=${2:-[0-9][0-9,]*} words=$1 pattern=""
    while [[ $words == *'(.*)'* ]]; do
        pattern+=$(sed 's/[][\.(){}*+?^$|/]/\\&/g' <<<"${words%%'(.*)'*}")$group
        words=${words#*'(.*)'}
    done
    pattern+=$(sed 's/[][\.(){}*+?^$|/]/\\&/g' <<<"$words")
    printf '%s' "$pattern"
}

# The numbers in the first phrase of FILE that WORDS describes, each "(.*)"
# in WORDS standing for a number, wherever its lines break: one a line, with
# no thousands' commas. Fails where FILE has no such phrase.
numbers_said() { # FILE WORDS
    local phrase groups="" number
    phrase=$(tr -s '[:space:]' ' ' <"$1" | grep -oE -- "$(phrase_pattern "$2")" | head -n 1 || true)
    [[ -n $phrase ]] || return 1
    for number in $(seq "$(grep -o '(\.\*)' <<<"$2" | wc -l)"); do
        groups+="\\$number\\n"
    done
    sed -E "s/^$(phrase_pattern "$2" '([0-9][0-9,]*)')\$/$groups/" <<<"$phrase" | grep . | tr -d ,
}

# Each ENTRY is "FILE|WORDS|NAMES", split at its first "|" and its last, so
# that WORDS may hold a table's "|": the numbers that FILE, in FOLDER, says
# in the phrase WORDS describes (numbers_said) must be, in turn, the values
# that the associative array VALUES holds for NAMES. Prints each that is not,
# or each phrase that is not there, and fails if there is one.
numbers_agree() { # FOLDER VALUES ENTRY...
    local folder=$1 entry file words names name numbers index failed=0
    local -n expected=$2
    shift 2
    for entry in "$@"; do
        file=${entry%%|*}
        words=${entry#*|}
        names=${words##*|}
        words=${words%|*}
        if ! mapfile -t numbers < <(numbers_said "$folder/$file" "$words") ||
            ((${#numbers[@]} == 0)); then
            echo "$file no longer says \"$words\": give the number so, or change this check"
            failed=1
            continue
        fi
        index=0
        for name in $names; do
            if [[ ${numbers[index]} != "${expected[$name]}" ]]; then
                echo "$file says ${numbers[index]} where $name is ${expected[$name]}: \"$words\""
                failed=1
            fi
            index=$((index + 1))
        done
    done
    return "$failed"
}

# How many tests CTest has registered in BUILD_DIRECTORY.
registered_tests() { # BUILD_DIRECTORY
    ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'
}

# Whether LOG says TEXT, wherever a line break falls in it: CMake wraps the
# text of its messages to fit a line, between any two words, so a message
# that holds a long path may be split at any of its spaces.
says() { # LOG TEXT
    tr -s '[:space:]' ' ' <"$1" | grep -qF -- "$2"
}

# A minbase chroot of Debian SUITE in ROOT, made with debootstrap from this
# machine's own Debian mirror (not its security archive), with proc, dev and
# dev/pts mounted; the caller unmounts them when it is done.
debian_chroot() { # SUITE ROOT
    local mirror
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(ORIGIN) $(RELEASE)' |
        awk '$2 == "Debian" && $3 !~ /-/ { print $1; exit }')
    [[ -n $mirror ]] || fail "this machine's apt has no Debian mirror to make the chroot from"
    echo "debootstrap --variant=minbase $1 from $mirror"
    debootstrap --variant=minbase "$1" "$2" "$mirror" >"$2.debootstrap.log" 2>&1 ||
        { tail -n 30 "$2.debootstrap.log"; fail "debootstrap failed"; }
    mount -t proc proc "$2/proc"
    mount --bind /dev "$2/dev"
    mount --bind /dev/pts "$2/dev/pts"
}
