#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The learner's command for each question of the experiments,
# cmake -P cmake/experiment.cmake ID, run on a copy of the project with the
# compiler that CMake finds (CXX chooses another): it must show exactly what
# the question's answer says, and nothing else. Where the answer gives what
# prints, that is every line of the listing, "  line N: TEXT", with the
# answer's "* line N:" lines in place of the listing's and its "* new:"
# lines after the line they follow ("·" standing for a last space); where it
# gives a refusal, "It does not build:" and the one line of its GCC's words
# (with straight quotes or curly ones), its clang's, or an MSVC error C3892.
# The command never reads the answers, so this holds it to them. And the
# copy it made is the sources with the question's patches made by git apply.
# It runs in the hosted workflow too, so it keeps to what macOS's bash 3.2
# and BSD sed take.
# Usage: check_experiment_command.sh [--self-test]
#        --self-test: the check on the checkout first, and where it passes,
#        then refuses a copy whose command marks no changed
#        line, one that shows a line the answer does not, and copies that
#        are not what git apply makes; and shows that
#        the command names a learner's own edit, a patch that does not
#        apply, and a machine with no build tool, before anything else.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

# What the command should show for the answer in FILE.
expected_display() { # FILE
    local listing=() answer=() line number=0 text
    while IFS= read -r line; do listing+=("$line"); done < <(expected_listing)
    while IFS= read -r line; do
        [[ -n $line ]] || break
        answer+=("$(sed 's/·$/ /' <<<"$line")")
    done <"$1"
    if [[ ${answer[0]} == gcc:* ]]; then
        printf '%s\n' "${answer[@]}"
        return
    fi
    for text in "${listing[@]}"; do
        number=$((number + 1))
        line="  line $number: $text"
        local said following=0
        for said in "${answer[@]}"; do
            if [[ $said == [\ *]" line $number: "* ]]; then
                line=$said
                following=1
            elif [[ $said == "* new:    "* && $following == 1 ]]; then
                line+=$'\n'$said
            else
                following=0
            fi
        done
        printf '%s\n' "$line"
    done
}

check() { # FOLDER
    local answers=() answer question shown expected
    while IFS= read -r answer; do
        answers+=("$answer")
    done < <(cd "$1" && ls experiments/*/answers/*.md)
    ((${#answers[@]} > 0)) || fail "$1 has no experiment's answer"
    for answer in "${answers[@]}"; do
        question=$(basename "$answer" .md)
        # Windows's programs end their lines with CR LF.
        shown=$(cd "$1" && cmake -P cmake/experiment.cmake "$question" 2>&1 | tr -d '\r') ||
            fail "the command for question $question failed: $shown"
        expected=$(expected_display "$1/$answer")
        if [[ $expected == gcc:* ]]; then
            local gcc clang
            gcc=$(sed -n 's/^gcc: //p' <<<"$expected")
            clang=$(sed -n 's/^clang: //p' <<<"$expected")
            [[ $shown == "It does not build:"$'\n'"$gcc" ||
                $shown == "It does not build:"$'\n'"$(sed "s/[‘’]/'/g" <<<"$gcc")" ||
                $shown == "It does not build:"$'\n'"$clang" ||
                $shown == "It does not build:"$'\n'*"error C3892"* ]] ||
                fail "question $question: the command shows other words than $answer's:" \
                    $'\n'"$shown"
        else
            [[ $shown == "$expected" ]] ||
                fail "question $question: the command shows other lines than $answer's:" \
                    $'\n'"$expected"$'\nIt showed:\n'"$shown"
        fi
        same_as_git_apply "$1" "$question" "$(dirname "$(dirname "$answer")")"
        echo "question $question: the command shows what its answer says, on the sources" \
            "as git apply changes them"
    done
}

# The command's copy for QUESTION, in FOLDER/build/experiments/, holds the
# sources as git apply makes them with the patches of EXPERIMENT up to it.
same_as_git_apply() { # FOLDER QUESTION EXPERIMENT
    local applied=$copy/applied patch file
    rm -rf "$applied"
    mkdir "$applied"
    (cd "$1" && tar -c demonstration console_output) | (cd "$applied" && tar -x)
    for patch in "$1/$3"/*.patch; do
        (cd "$applied" && git apply "$patch") || fail "git apply does not take $3/${patch##*/}"
        [[ ${patch##*/} != "$2.patch" ]] || break
    done
    for file in "$applied"/*/*; do
        file=${file#"$applied"/}
        cmp -s "$applied/$file" "$1/build/experiments/$2/$file" ||
            fail "question $2: the command's copy of $file is not what git apply makes"
    done
}

# The command in FOLDER for QUESTION must fail, and its message start with
# WORDS (CMake wraps it, and this joins its lines again).
says_first() { # FOLDER QUESTION WORDS [PATH]
    local shown
    if shown=$(cd "$1" && PATH=${4:-$PATH} cmake -P cmake/experiment.cmake "$2" 2>&1); then
        fail "self-test: the command for question $2 did not fail: $shown"
    fi
    shown=$(tr -s ' \n' '  ' <<<"$shown")
    [[ $shown == "CMake Error at cmake/experiment.cmake:"*" (message): $3"* ]] ||
        fail "self-test: the command for question $2 did not start by saying \"$3\":"$'\n'"$shown"
}

# A copy of the project, without the build the checkout's check made, in
# which to plant a fault.
faulty_copy() {
    rm -rf "$copy/faulty"
    cp -R "$copy/project" "$copy/faulty"
    rm -rf "$copy/faulty/build"
}

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir "$copy/project"
copy_sources "$copy/project"
if [[ ${1:-} == --self-test ]]; then
    # The checkout first: a refusal of a planted fault means nothing while
    # the checkout fails too.
    checkout_first "the experiments' command check" check "$copy/project"
    # Three faults, each planted by a sed script in one file: marks left
    # out, a line shown where the answer has none, and copies that compile
    # and print as the patches say but are not the sources they make (each
    # line ends with a space).
    status_always='$a\
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "The program ended with status 0.")'
    for fault in \
        "cmake/experiment.cmake|s/^        set(mark \"\\*\")$/        set(mark \" \")/|shows other lines" \
        "cmake/experiment.cmake|$status_always|shows other lines" \
        "cmake/experiments.cmake|s/string(APPEND text \"\${line}\\\\n\")/string(APPEND text \"\${line} \\\\n\")/|is not what git apply makes"; do
        file=${fault%%|*} script=${fault#*|}
        refusal=${script##*|} script=${script%|*}
        faulty_copy
        sed "$script" "$copy/project/$file" >"$copy/faulty/$file"
        ! cmp -s "$copy/project/$file" "$copy/faulty/$file" || fail "self-test: no fault planted by $script"
        must_refuse "a $file changed by $script" "$copy/log" check "$copy/faulty"
        grep -qF "$refusal" "$copy/log" || fail "it was refused for another reason: $(cat "$copy/log")"
        echo "check_experiment_command.sh: refused a $file changed by $script"
    done
    faulty_copy
    printf '\n' >>"$copy/faulty/demonstration/swop.cpp"
    says_first "$copy/faulty" 2 "demonstration/swop.cpp: not as swop's sources were released, \
and every experiment is made on those. Put back your own change first: git checkout -- \
demonstration/swop.cpp, or take the file from the source release."
    cp "$copy/project/demonstration/swop.cpp" "$copy/faulty/demonstration/swop.cpp"
    sed 's/^ *Put(z);$/    Put(z );/' "$copy/project/experiments/6-what-the-caller-holds-while-swop-runs/6.1.patch" \
        >"$copy/faulty/experiments/6-what-the-caller-holds-while-swop-runs/6.1.patch"
    says_first "$copy/faulty" 6.2 \
        "experiments/6-what-the-caller-holds-while-swop-runs/6.1.patch does not apply"
    mkdir "$copy/bin"
    ln -s "$(command -v cmake)" "$copy/bin/cmake"
    says_first "$copy/faulty" 2 "No build tool" "$copy/bin"
    echo "check_experiment_command.sh: the command named an edited source, a patch that does" \
        "not apply and a missing build tool"
else
    check "$copy/project"
fi
