#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds swop as a distribution does, from a copy of the sources with no
# network and no option of the project's own: a Debian package made by
# debhelper from a throwaway debian/ that this script writes (upstream ships
# none, as Debian asks), for version VERSION-1, VERSION being the release's,
# of a package that is not native, as a distribution's is. Three builds: GCC
# with the build type None, running the test suite; GCC, Release, with
# nocheck; and clang 19 with the build type None, running the suite. Each
# program must be dynamic and position-independent, install what a user of it
# reads and nothing else (no notices, no LICENSE, the man page once), whose
# documents link only to each other, and pass lintian --pedantic with no
# override file, but for the two tags that allowed_tags names below, each with
# its reason; the lintian gate is first shown refusing a faulty copy of the
# first package. The build tree's suite then runs against a program that is
# not swop, where exactly the tests that run the program must fail, and
# against the program unpacked from each of the three .debs, where every test
# must pass: the nocheck one is tested with the first build's suite. Then two
# cases of an upstream build: an install whose runtime archives no Debian
# package holds succeeds and names them, while the package workflow stops; and
# an offline configure without GoogleTest stops with advice.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$(release_version)

# The only tags allowed, each with its reason.
allowed_tags=(
    # The throwaway packaging's changelog, as a first upload, closes no
    # bug asking for the package.
    initial-upload-closes-no-bugs
    # Pedantic: the README links to doc/NAME.md, so the documents it links to
    # are installed in a doc/ folder beside it, /usr/share/doc/swop/doc/.
    repeated-path-segment
)
lint() { # DEB
    lintian --pedantic --fail-on error,warning,info,pedantic --suppress-tags \
        "$(IFS=,; echo "${allowed_tags[*]}")" "$1"
}

# What the package installs, with debhelper's own files: the program, the
# man page in man1 alone, and the documents for a user of the program, which
# dh_compress compresses where they are over 4 KiB.
expected_files='usr/bin/swop
usr/share/doc/swop/README.md
usr/share/doc/swop/changelog
usr/share/doc/swop/changelog.Debian
usr/share/doc/swop/copyright
usr/share/doc/swop/doc/failures.md
usr/share/doc/swop/doc/security.md
usr/share/man/man1/swop.1'

write_packaging() { # FOLDER
    mkdir -p "$1/debian/source"
    echo '3.0 (quilt)' >"$1/debian/source/format"
    cat >"$1/debian/changelog" <<END
swop ($version-1) unstable; urgency=medium

  * Packaged by CI, as a distribution would.

 -- The swop authors <swop@example.org>  Tue, 15 Dec 2026 12:00:00 +0000
END
    cat >"$1/debian/control" <<'END'
Source: swop
Section: education
Priority: optional
Maintainer: The swop authors <swop@example.org>
Build-Depends: debhelper-compat (= 13), cmake, libgtest-dev <!nocheck>, strace <!nocheck>,
 valgrind <!nocheck>
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: swop
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: three parameter modes, shown on the console
 swop follows three integers through one call of a procedure and prints
 eight lines that show how a read-only input, a value copied in and back,
 and a value only copied back behave.
END
    # Debian's copyright file, without upstream's note on a static link.
    awk '/^Comment:/ { skip = 1; next } skip && /^ / { next } { skip = 0; print }' \
        packaging/copyright >"$1/debian/copyright"
    cat >"$1/debian/rules" <<'END'
#!/usr/bin/make -f
# What a distribution passes: see doc/packaging.md.
%:
	dh $@ --buildsystem=cmake

override_dh_auto_configure:
	dh_auto_configure -- $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),-DBUILD_TESTING=OFF) \
	    $(SWOP_BUILD_TYPE)
END
    chmod +x "$1/debian/rules"
}

# Builds the package NAME with COMPILER as CXX, the build type argument and
# the DEB_BUILD_OPTIONS given (beside parallel=2, for both cores), and checks
# it. CMake must name the compiler COMPILER_ID (GNU, Clang).
package() { # NAME COMPILER BUILD_TYPE_ARGUMENT DEB_BUILD_OPTIONS COMPILER_ID
    local folder=$scratch/$1/swop-$version log=$scratch/$1.log
    mkdir -p "$folder"
    copy_sources "$folder"
    write_packaging "$folder"
    (cd "$folder" && CXX=$2 SWOP_BUILD_TYPE=$3 DEB_BUILD_OPTIONS="parallel=2 $4" \
        dpkg-buildpackage -us -uc -b >"$log" 2>&1) || { tail -50 "$log"; fail "$1: the build failed"; }
    DEB=$scratch/$1/swop_$version-1_$(dpkg-architecture -qDEB_HOST_ARCH).deb
    UNPACKED=$scratch/$1/unpacked
    BUILD_DIRECTORY=$folder/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
    LOG=$log
    dpkg-deb -x "$DEB" "$UNPACKED"
    local compiler headers
    compiler=$(sed -n 's/^-- The CXX compiler identification is //p' "$log")
    [[ $compiler == "$5 "* ]] || fail "$1: built by ${compiler:-an unknown compiler}, not $5"
    headers=$(readelf -hlW "$UNPACKED/usr/bin/swop")
    grep -q 'Type: *DYN' <<<"$headers" || fail "$1: swop is not position-independent"
    grep -q 'INTERP' <<<"$headers" || fail "$1: swop is not linked dynamically"
    [[ $(dpkg-deb --field "$DEB" Depends) == *libc6* ]] || fail "$1: Depends names no libc6"
    [[ -z $(dpkg-deb --field "$DEB" Built-Using) ]] || fail "$1: Built-Using, but nothing embedded"
    diff <(cd "$UNPACKED" && find . -type f | sed 's|^\./||; s|\.gz$||' | sort) <(echo "$expected_files") ||
        fail "$1: the package does not install what a user of swop reads, and that alone"
    links_within_package "$1"
    copyright_holds_licence "$UNPACKED/usr/share/doc/swop/copyright" "$1"
    echo "$1: built by $compiler; a dynamic PIE that depends on $(dpkg-deb --field "$DEB" Depends);" \
        "$(wc -l <<<"$expected_files") files, the man page once, no notices, no LICENSE, no override"
}

# Every relative link in the documents installed beside the README finds its
# file in the package, as it is or as dh_compress left it. The README is the
# exception: its list of documents says which an installed swop may lack.
links_within_package() { # NAME
    local document link count=0
    while read -r document; do
        while read -r link; do
            [[ -n $link ]] || continue
            [[ -e $(dirname "$document")/$link || -e $(dirname "$document")/$link.gz ]] ||
                fail "$1: ${document#"$UNPACKED"/} links to $link, which the package lacks"
            count=$((count + 1))
        done < <(relative_links "$document")
    done < <(find "$UNPACKED/usr/share/doc/swop" -name '*.md' -o -name '*.md.gz' | grep -v '/README\.md')
    if ((count == 0)); then
        echo "$1: the documents beside the README hold no relative link, so none can miss its file"
    else
        echo "$1: the documents beside the README link only to files the package holds ($count links)"
    fi
}

lint_package() { # NAME
    lint "$DEB" || fail "$1: lintian complains"
    echo "$1: lintian --pedantic: no tag but the ${#allowed_tags[@]} allowed"
}

# The program-level tests again, against the program the .deb installs, as
# Debian's autopkgtest would run them: the test programs of the build tree
# SUITE, and the program SWOP_TEST_PROGRAM names.
test_installed_program() { # NAME SUITE
    local log=$scratch/$1-installed.log
    SWOP_TEST_PROGRAM=$UNPACKED/usr/bin/swop ctest --test-dir "$2" -j 2 >"$log" 2>&1 ||
        { tail -40 "$log"; fail "$1: the tests fail against the program from the .deb"; }
    KNOWN_SKIPS="" .ci/check_skipped_tests.sh "$log" >/dev/null ||
        fail "$1: tests skipped against the program from the .deb"
    echo "$1: against the program from the .deb: $(grep -E '^100% tests passed' "$log")"
}

# That the suite tests the program SWOP_TEST_PROGRAM names, and not the build
# tree's: against /bin/true, which prints nothing and exits 0, every test
# labelled runs_program must fail, and every other test, which never runs
# the program (of the writer, of Swop, the read-only check and the README's
# experiments), must pass.
refuses_another_program() { # NAME
    local log=$scratch/$1-not-swop.log failed expected total failures
    if SWOP_TEST_PROGRAM=/bin/true ctest --test-dir "$BUILD_DIRECTORY" -j 2 >"$log" 2>&1; then
        fail "$1: the suite passed with SWOP_TEST_PROGRAM=/bin/true: it does not test the program named"
    fi
    failed=$(tr -d '\r' <"$log" | sed -n '/(Skipped)$/d; s/^[[:space:]]*[0-9]* - \(.*\) ([^)]*)$/\1/p' | sort)
    expected=$(ctest --test-dir "$BUILD_DIRECTORY" -N -L '^runs_program$' |
        sed -n 's/^ *Test *#[0-9]*: //p' | sort)
    [[ -n $expected ]] || fail "$1: no test is labelled runs_program"
    diff <(echo "$failed") <(echo "$expected") ||
        fail "$1: against /bin/true, the tests that did not pass are not those that run the program"
    total=$(registered_tests "$BUILD_DIRECTORY")
    failures=$(wc -l <<<"$failed")
    echo "$1: against /bin/true, not swop: $failures of $total tests fail, exactly those that run" \
        "the program; the other $((total - failures)), which do not run it, pass"
}

passed_in_dh_auto_test() { # NAME
    grep -Eq '^100% tests passed, 0 tests failed out of [0-9]+' "$LOG" ||
        fail "$1: dh_auto_test did not pass the test suite"
    KNOWN_SKIPS="" .ci/check_skipped_tests.sh "$LOG" >/dev/null ||
        fail "$1: dh_auto_test skipped tests, though their tools are build dependencies"
    grep -E '^100% tests passed' "$LOG" | sed "s/^/$1: dh_auto_test: /"
}

package none g++ '' '' GNU
# Before any package passes it, the gate refuses one with an error tag: a
# copy of this .deb whose README is executable (executable-in-usr-share-doc).
repacked=$scratch/none/repacked
dpkg-deb -R "$DEB" "$repacked"
chmod +x "$repacked"/usr/share/doc/swop/README.md.gz
dpkg-deb -b "$repacked" "$scratch/none/faulty.deb" >/dev/null
if lint "$scratch/none/faulty.deb" >"$scratch/faulty-lint.log" 2>&1; then
    cat "$scratch/faulty-lint.log"
    fail "lintian's gate passed a package with an executable README"
fi
grep -q '^E: .*executable-in-usr-share-doc' "$scratch/faulty-lint.log" ||
    { cat "$scratch/faulty-lint.log"; fail "lintian refused the faulty package, but not for its README"; }
echo "lintian's gate refused a copy of the package with an executable README.md.gz"
lint_package none
passed_in_dh_auto_test none
refuses_another_program none
test_installed_program none "$BUILD_DIRECTORY"
suite_of_none=$BUILD_DIRECTORY

package release g++ -DCMAKE_BUILD_TYPE=Release nocheck GNU
lint_package release
! grep -q 'tests passed' "$LOG" || fail "release: nocheck still ran the tests"
! grep -q 'gtest' "$LOG" || fail "release: nocheck still built GoogleTest or the tests"
echo "release: nocheck built no test"
# Its program, tested with the suite of the first build, as an autopkgtest
# would test a package built without its tests.
test_installed_program release "$suite_of_none"

package clang clang++-19 '' '' Clang
lint_package clang
passed_in_dh_auto_test clang
test_installed_program clang "$BUILD_DIRECTORY"

# A compiler whose runtime archives no Debian package holds, as one installed
# by hand would be: here g++ made to find a copy of libstdc++.a first.
compiler=$scratch/compiler
mkdir -p "$compiler"
cp "$(g++ -print-file-name=libstdc++.a)" "$compiler/"
printf '#!/bin/sh\nexec g++ -B%s/ "$@"\n' "$compiler" >"$compiler/g++"
chmod +x "$compiler/g++"
build=$scratch/untraced-build
cmake -S . -B "$build" -D CMAKE_CXX_COMPILER="$compiler/g++" -D CMAKE_BUILD_TYPE=Release \
    -D SWOP_LINK_STATICALLY=ON -D BUILD_TESTING=OFF >/dev/null
cmake --build "$build" >/dev/null
cmake --install "$build" --prefix "$scratch/untraced-install" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "an install failed for want of a notice's source"; }
says "$scratch/install.log" "No Debian package holds $compiler/libstdc++.a" ||
    fail "the install did not say which library's notices are missing"
grep -qxF "  $compiler/libstdc++.a" "$scratch/untraced-install/share/doc/swop/THIRD-PARTY-NOTICES.txt" ||
    fail "the installed notices do not name the library whose notices are missing"
echo "an install with an untraced libstdc++.a: installed, and it names what is missing"
if (cd "$build" && cpack -G TGZ) >"$scratch/cpack.log" 2>&1; then
    fail "a package was made with incomplete notices"
fi
says "$scratch/cpack.log" "No Debian package holds $compiler/libstdc++.a" ||
    { cat "$scratch/cpack.log"; fail "cpack failed, but not for the notices"; }
echo "a package with an untraced libstdc++.a: CPack stops"

# Offline, with no GoogleTest installed and no sources of it.
if cmake -S . -B "$scratch/offline" -D FETCHCONTENT_FULLY_DISCONNECTED=ON \
    -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST= \
    >"$scratch/offline.log" 2>&1; then
    fail "an offline configure without GoogleTest succeeded"
fi
says "$scratch/offline.log" 'FETCHCONTENT_FULLY_DISCONNECTED forbids downloading' &&
    grep -q 'BUILD_TESTING=OFF' "$scratch/offline.log" &&
    ! grep -q 'GoogleTest: built from' "$scratch/offline.log" ||
    { cat "$scratch/offline.log"; fail "an offline configure without GoogleTest gave no advice"; }
echo "an offline configure without GoogleTest: stops with advice"
