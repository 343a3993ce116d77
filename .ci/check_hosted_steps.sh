#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every step of the hosted workflow (.github/workflows/platforms.yml)
# here first, each job's steps in a copy of the project of their own, in
# order, with the compiler nearest to the job's that this machine has:
# - ubuntu: Debian 12's g++, through a wrapper that defines
#   _FORTIFY_SOURCE=3 whenever it optimises, as Ubuntu 24.04's g++ does;
# - macos: clang++-19 against libc++ 19, as the clang preset has it, under
#   the name clang++ and as CXX;
# - windows: what can run of it, with the MSVC stand-in
#   (cmake/stand-in-msvc.cmake) and with MinGW-w64 under Wine.
# Each step runs its own commands, read from the workflow, under bash as
# GitHub runs it (-eo pipefail), within its time limit, with the job's
# environment, GITHUB_PATH honoured and a sudo that installs nothing but
# requires that apt-get's packages be installed already. The steps that
# cannot run here, and those that something else runs in their place, are
# the table of doc/platforms.md ("Which steps run here"), which says why:
# a step that is neither there nor able to run (a GitHub action, a cmd
# step) fails this check, and so does a row of that table that names no
# step of the workflow.
# Usage: check_hosted_steps.sh [--self-test | --plan]
#        --self-test: refuses copies of the workflow and of the table with a
#                     step left unaccounted for; runs nothing
#        --plan:      says what each step does here, and runs nothing
# SKIP_HOSTED_STEPS: step names, one a line, to skip in every job, each
# said as it is skipped; WINDOWS_TEST_LOG: the log of a windows workflow
# already run in this tree, to stand in for the windows job's test
# workflow without running it again.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
workflow=.github/workflows/platforms.yml
table=doc/platforms.md
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The steps of WORKFLOW into FOLDER: an index, a line a step (job, number,
# shell, run or uses, time limit in minutes or 0, name: the uses' action
# where the step has no name), and each step's commands in FOLDER/NUMBER.
read_steps() { # WORKFLOW FOLDER
    mkdir -p "$2"
    folder=$2 awk '
        BEGIN { folder = ENVIRON["folder"]; index_file = folder "/index" }
        function end_step() {
            if (number == "") return
            if (name == "") name = action
            print job "\t" number "\t" shell "\t" kind "\t" limit "\t" name > index_file
            close(folder "/" number)
            number = ""
        }
        function key(line) { sub(/^ *(- )?/, "", line); sub(/:.*/, "", line); return line }
        function value(line) { sub(/^ *(- )?[a-z-]+: */, "", line); return line }
        function begin_key(line) {
            block = 0
            if (key(line) == "name") name = value(line)
            else if (key(line) == "shell") shell = value(line)
            else if (key(line) == "timeout-minutes") limit = value(line) + 0
            else if (key(line) == "uses") { kind = "uses"; action = value(line); sub(/@.*/, "", action) }
            else if (key(line) == "run") {
                kind = "run"
                if (value(line) == "|") block = 1
                else print value(line) > (folder "/" number)
            }
        }
        /^jobs:/ { in_jobs = 1; next }
        !in_jobs { next }
        /^  [^ ]/ { end_step(); job = $1; sub(/:$/, "", job); in_steps = 0; next }
        /^    [^ ]/ { end_step(); in_steps = ($0 ~ /^    steps:/); next }
        !in_steps { next }
        /^      - / {
            end_step(); count++; number = sprintf("%03d", count)
            name = ""; action = ""; shell = "bash"; kind = ""; limit = 0
            printf "" > (folder "/" number)
            begin_key($0); next
        }
        /^        [^ ]/ { begin_key($0); next }
        block && /^          / { print substr($0, 11) > (folder "/" number); next }
        block && /^ *$/ { print "" > (folder "/" number); next }
        END { end_step() }
    ' "$1"
}

# The table of TABLE_FILE whose heading row is "| job | step | here |": a
# line a row, job, a tab, the step's name as the workflow gives it (the
# backquotes around it taken off), a tab, and what happens here.
table_rows() { # TABLE_FILE
    awk '
        /^\| job \| step \| here \|$/ { in_table = 1; next }
        in_table && /^\|---/ { next }
        in_table && /^\|/ {
            line = $0; sub(/^\| */, "", line); sub(/ *\|$/, "", line)
            job = line; sub(/ *\|.*/, "", job)
            rest = line; sub(/^[^|]*\| */, "", rest)
            step = rest; sub(/ *\|.*/, "", step)
            here = rest; sub(/^[^|]*\| */, "", here)
            gsub(/`/, "", job); sub(/^`/, "", step); sub(/`$/, "", step)
            print job "\t" step "\t" here
            next
        }
        in_table { exit }
    ' "$1"
}

# What runs in place of a step, by "job<tab>step": a command of this
# script's, run from the job's copy.
declare -A in_place_of=(
    [$'windows\tRelease workflow, then the program']=msvc_release_configure
    [$'windows\tTest workflow, GoogleTest downloaded by configure']=windows_test_workflow
)

# Holds the steps of WORKFLOW to TABLE_FILE: every step either runs here,
# as a bash step, or has a row saying why not or what runs in its place,
# and every row names a step; "in its place" rows are those this script
# has a command for. Writes the plan, a line a step, to PLAN.
plan() { # WORKFLOW TABLE_FILE PLAN
    local folder=$scratch/plan-steps rows job number shell kind limit name here refused=0
    rm -rf "$folder"
    read_steps "$1" "$folder"
    rows=$(table_rows "$2")
    [[ -n $rows ]] || fail "$2 has no table headed \"| job | step | here |\""
    : >"$3"
    while IFS=$'\t' read -r job number shell kind limit name; do
        job_environment "$job" "" >/dev/null
        here=$(key=$job$'\t'$name awk -F '\t' 'ENVIRON["key"] == $1 "\t" $2 { print $3; exit }' <<<"$rows")
        if [[ -n ${in_place_of[$job$'\t'$name]:-} ]]; then
            [[ $here == "in its place"* ]] || {
                echo "$2: job $job: step \"$name\": this check runs ${in_place_of[$job$'\t'$name]} in its place, which the table does not say" >&2
                refused=1
            }
            printf '%s\t%s\tinstead\t%s\t%s\n' "$job" "$number" "$limit" "$name" >>"$3"
        elif [[ -n $here ]]; then
            [[ $here == "not run"* ]] || {
                echo "$2: job $job: step \"$name\": the table says \"$here\", but this check has nothing to run in its place" >&2
                refused=1
            }
            printf '%s\t%s\tskip\t%s\t%s\n' "$job" "$number" "$limit" "$name" >>"$3"
        elif [[ $kind == run && $shell == bash ]] && ! grep -qF '${{' "$folder/$number"; then
            printf '%s\t%s\trun\t%s\t%s\n' "$job" "$number" "$limit" "$name" >>"$3"
        else
            echo "$1: job $job: step \"$name\" ($kind, shell $shell) cannot run here, and $2 does not say why" >&2
            refused=1
        fi
    done <"$folder/index"
    while IFS=$'\t' read -r job name here; do
        grep -qxF "$job"$'\t'"$name" < <(cut -f 1,6 "$folder/index") || {
            echo "$2: its table names step \"$name\" of job $job, which $1 does not have" >&2
            refused=1
        }
    done <<<"$rows"
    return "$refused"
}

# The windows job's release step, as far as the MSVC stand-in goes: the
# release preset configured for it. With no C++ library nor Windows SDK for
# it here, nothing builds.
msvc_release_configure() {
    cmake --preset release -G Ninja --toolchain "$PWD/cmake/stand-in-msvc.cmake" >release.log 2>&1 ||
        { cat release.log; fail "the release preset does not configure for the MSVC stand-in"; }
    configure_is_calm release.log "the release preset, for the MSVC stand-in"
}

# The windows job's test workflow, with MinGW-w64 and Wine: the windows
# preset's, whose log the next step reads as test.log.
windows_test_workflow() {
    if [[ -n ${WINDOWS_TEST_LOG:-} ]]; then
        cp "$WINDOWS_TEST_LOG" test.log
        echo "the windows workflow's log, from $WINDOWS_TEST_LOG"
    else
        cmake --workflow --preset windows >test.log 2>&1 || { cat test.log; fail "the windows workflow failed"; }
    fi
    grep -e '-- GoogleTest:' test.log
}

# Stand-ins that the jobs' steps find on the PATH, in FOLDER/JOB.
write_stand_ins() { # FOLDER
    mkdir -p "$1/ubuntu" "$1/macos" "$1/common"
    ubuntu_gxx "$1/ubuntu/g++"
    printf '#!/bin/sh\n# clang++ as the clang preset has it: clang 19 against libc++.\nexec clang++-19 -stdlib=libc++ "$@"\n' \
        >"$1/macos/clang++"
    printf '#!/bin/sh\n# cc as a Mac has it: clang, 19 here.\nexec clang-19 "$@"\n' >"$1/macos/cc"
    cat >"$1/common/sudo" <<'SUDO'
#!/bin/sh
# Installs nothing: CI has installed what the project needs, and each
# package that a step would install must be installed already.
[ "$1" = apt-get ] || { echo "sudo here runs apt-get alone, not $1" >&2; exit 1; }
shift
[ "$1" = update ] && exit 0
[ "$1" = install ] || { echo "sudo apt-get here takes update or install, not $1" >&2; exit 1; }
shift
for package in "$@"; do
    case $package in -*) continue ;; esac
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        { echo "$package is not installed" >&2; exit 1; }
    echo "$package: installed"
done
SUDO
    chmod +x "$1"/*/*
}

# Each job's environment here, a line NAME=VALUE a variable, as the
# workflow's env gives it for the job's runner nearest this machine, an
# x86-64 one where there is one, with the compiler
# nearest to its own: CXX names a stand-in, which the PATH finds first.
job_environment() { # JOB STAND_INS
    case $1 in
    ubuntu) printf '%s\n' "CXX=g++" "MACHINE=Advanced Micro Devices X86-64" "KNOWN_SKIPS=" ;;
    macos) printf '%s\n' "CC=cc" "CXX=clang++" "ARCH=x86_64" "KNOWN_SKIPS=" ;;
    windows) printf '%s\n' "GENERATOR=Visual Studio 17 2022" "KNOWN_SKIPS=" ;;
    *) fail "$workflow: job $1 has no environment here: give it one in $0" ;;
    esac
}

if [[ ${1:-} == --self-test ]]; then
    plan "$workflow" "$table" "$scratch/plan" >/dev/null
    # Each fault: what the refusal must say, a tab, the file it is planted
    # in, a tab, and the sed script that plants it.
    faults=(
        $'step "actions/cache" (uses, shell bash) cannot run here\tworkflow\t/^  macos:/,/^  windows:/s/^\\(      - \\)name: Versions of CMake and the compiler$/\\1uses: actions\\/cache@0123456789abcdef0123456789abcdef01234567 # v4.0.0\\n\\1name: Versions of CMake and the compiler/'
        $'step "Tests again" (run, shell cmd) cannot run here\tworkflow\t/^  windows:/,$s/^\\(      - \\)name: No test skipped but those known to need it$/\\1name: Tests again\\n        shell: cmd\\n        run: ctest --preset test\\n\\1name: No test skipped but those known to need it/'
        $'its table names step "The generator CMake picked" of job windows, which\tworkflow\ts/^\\(      - name: The generator CMake \\)picked$/\\1chose/'
        $'its table names step "The linker check" of job macos, which\ttable\ts/^\\(| `macos` | \\)`Every program built for [^`]*`\\( | not run.*\\)$/&\\n\\1`The linker check`\\2/'
        $'but this check has nothing to run in its place\ttable\ts/^\\(| `windows` | `The generator CMake picked` | \\)not run:/\\1in its place, a check of:/'
        $'this check runs windows_test_workflow in its place, which the table does not say\ttable\ts/^\\(| `windows` | `Test workflow, GoogleTest downloaded by configure` | \\)in its place/\\1not run, but/'
    )
    for fault in "${faults[@]}"; do
        refusal=${fault%%$'\t'*}
        fault=${fault#*$'\t'}
        file=${fault%%$'\t'*}
        fault=${fault#*$'\t'}
        cp "$workflow" "$scratch/workflow.yml"
        cp "$table" "$scratch/table.md"
        faulty=$scratch/$([[ $file == workflow ]] && echo workflow.yml || echo table.md)
        sed -i "$fault" "$faulty"
        ! cmp -s "$faulty" "$([[ $file == workflow ]] && echo "$workflow" || echo "$table")" ||
            fail "self-test: no fault planted by $fault"
        must_refuse "a $file with a step unaccounted for, $fault" "$scratch/refusal" \
            plan "$scratch/workflow.yml" "$scratch/table.md" "$scratch/faulty-plan"
        grep -qF -- "$refusal" "$scratch/refusal" ||
            fail "the steps check refused $fault, but not for it: $(cat "$scratch/refusal")"
        echo "hosted steps check refused: $(sed "s|$scratch/||g" "$scratch/refusal")"
    done
    exit 0
fi

plan "$workflow" "$table" "$scratch/plan"
if [[ ${1:-} == --plan ]]; then
    awk -F '\t' '{ print $1 ": " $3 ": " $5 }' "$scratch/plan"
    exit 0
fi

[[ -z ${WINDOWS_TEST_LOG:-} ]] || WINDOWS_TEST_LOG=$(realpath "$WINDOWS_TEST_LOG")
stand_ins=$scratch/stand-ins
write_stand_ins "$stand_ins"
current_job=""
while IFS=$'\t' read -r job number what limit name; do
    if [[ $job != "$current_job" ]]; then
        current_job=$job
        copy=$scratch/job-$job
        # A repository, as a checkout is: some steps ask git for its files.
        mkdir "$copy"
        copy_as_repository "$copy"
        job_environment "$job" "$stand_ins" >"$scratch/environment"
        mapfile -t environment <"$scratch/environment"
        job_path=$PATH
        : >"$scratch/path-$job"
        echo "== job $job, here with: ${environment[*]}"
    fi
    if [[ $what == skip ]]; then
        echo "== $job: not run here: $name"
        continue
    fi
    if grep -qxF -- "$name" <<<"${SKIP_HOSTED_STEPS:-}"; then
        echo "== $job: SKIPPED, as SKIP_HOSTED_STEPS asks: $name"
        continue
    fi
    echo "== $job: $name"
    start=$SECONDS
    # The folders that earlier steps gave GITHUB_PATH come first, the last
    # given first; before them, the stand-ins, which are what the runner's
    # image holds in its own folders.
    step_path=$job_path
    while read -r folder; do
        step_path=$folder:$step_path
    done <"$scratch/path-$job"
    step_path=$stand_ins/$job:$stand_ins/common:$step_path
    if [[ $what == instead ]]; then
        command=("${in_place_of[$job$'\t'$name]}")
    else
        # A step with no limit of its own has its job's, 30 minutes.
        command=(timeout "$((limit > 0 ? limit : 30))m" bash --noprofile --norc -eo pipefail
                 "$scratch/plan-steps/$number")
    fi
    # As a job of its own, so that set -e holds in the commands run in a
    # step's place (see must_refuse).
    (cd "$copy" && export "${environment[@]}" PATH="$step_path" GITHUB_PATH="$scratch/path-$job" \
        SWOP_WARNINGS_AS_ERRORS=ON && "${command[@]}") &
    wait $! || fail "the hosted workflow's job $job fails here at its step \"$name\""
    echo "== $job: $((SECONDS - start)) s: $name"
done <"$scratch/plan"
echo "hosted workflow: every step that can run here passed"
