#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds swop as a distribution does, from a copy of the sources with no
# network: a Debian package made by debhelper from a throwaway debian/ that
# this script writes (upstream ships none, as Debian asks), for version
# 1.0.0-1 of a package that is not native, as a distribution's is, once with the
# build type None, running the test suite, and once Release, with nocheck.
# Each program must be dynamic and position-independent, install no notices
# and no LICENSE, and pass lintian with no override. Then two cases of an
# upstream build: an install whose runtime archives no Debian package holds
# succeeds and names them, while the package workflow stops; and an offline
# configure without GoogleTest stops with advice.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The only tags allowed, each with its reason.
allowed_tags=(
    # The throwaway packaging's changelog, as a first upload, closes no
    # bug asking for the package.
    initial-upload-closes-no-bugs
    # Pedantic: the README links to doc/NAME.md, so the documents it links to
    # are installed in a doc/ folder beside it, /usr/share/doc/swop/doc/.
    repeated-path-segment
)

write_packaging() { # FOLDER
    mkdir -p "$1/debian/source"
    echo '3.0 (quilt)' >"$1/debian/source/format"
    cat >"$1/debian/changelog" <<'END'
swop (1.0.0-1) unstable; urgency=medium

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
	dh_auto_configure -- -DFETCHCONTENT_FULLY_DISCONNECTED=ON -DSWOP_INSTALL_LICENSE=OFF \
	    $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),-DBUILD_TESTING=OFF) $(SWOP_BUILD_TYPE)
END
    chmod +x "$1/debian/rules"
}

package() { # NAME BUILD_TYPE_ARGUMENT DEB_BUILD_OPTIONS (beside parallel=2, both cores)
    local folder=$scratch/$1/swop-1.0.0 log=$scratch/$1.log
    mkdir -p "$folder"
    copy_sources "$folder"
    write_packaging "$folder"
    (cd "$folder" && SWOP_BUILD_TYPE=$2 DEB_BUILD_OPTIONS="parallel=2 $3" \
        dpkg-buildpackage -us -uc -b >"$log" 2>&1) || { tail -50 "$log"; fail "$1: the build failed"; }
    local deb=$scratch/$1/swop_1.0.0-1_amd64.deb
    local unpacked=$scratch/$1/unpacked
    dpkg-deb -x "$deb" "$unpacked"
    local headers
    headers=$(readelf -hlW "$unpacked/usr/bin/swop")
    grep -q 'Type: *DYN' <<<"$headers" || fail "$1: swop is not position-independent"
    grep -q 'INTERP' <<<"$headers" || fail "$1: swop is not linked dynamically"
    [[ $(dpkg-deb --field "$deb" Depends) == *libc6* ]] || fail "$1: Depends names no libc6"
    [[ -z $(dpkg-deb --field "$deb" Built-Using) ]] || fail "$1: Built-Using, but nothing embedded"
    ! find "$unpacked" -name 'THIRD-PARTY-NOTICES*' -o -name 'LICENSE*' | grep . ||
        fail "$1: notices or LICENSE installed"
    [[ -z $(find "$unpacked" -path '*lintian/overrides*') ]] || fail "$1: a lintian override"
    lintian --pedantic --fail-on error,warning,info,pedantic --suppress-tags \
        "$(IFS=,; echo "${allowed_tags[*]}")" "$deb" || fail "$1: lintian complains"
    echo "$1: a dynamic PIE that depends on $(dpkg-deb --field "$deb" Depends);" \
        "no notices, no LICENSE, no override; lintian --pedantic: no other tag"
    LOG=$log
}

package none '' ''
grep -Eq '^100% tests passed, 0 tests failed out of [0-9]+' "$LOG" ||
    fail "none: dh_auto_test did not pass the test suite"
grep -E '^100% tests passed' "$LOG" | sed 's/^/none: dh_auto_test: /'
package release -DCMAKE_BUILD_TYPE=Release nocheck
! grep -q 'tests passed' "$LOG" || fail "release: nocheck still ran the tests"
! grep -q 'gtest' "$LOG" || fail "release: nocheck still built GoogleTest or the tests"
echo "release: nocheck built no test"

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
grep -q "No Debian package holds $compiler/libstdc++.a" "$scratch/install.log" ||
    fail "the install did not say which library's notices are missing"
grep -qxF "  $compiler/libstdc++.a" "$scratch/untraced-install/share/doc/swop/THIRD-PARTY-NOTICES.txt" ||
    fail "the installed notices do not name the library whose notices are missing"
echo "an install with an untraced libstdc++.a: installed, and it names what is missing"
if (cd "$build" && cpack -G TGZ) >"$scratch/cpack.log" 2>&1; then
    fail "a package was made with incomplete notices"
fi
grep -q "No Debian package holds $compiler/libstdc++.a" "$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack failed, but not for the notices"; }
echo "a package with an untraced libstdc++.a: CPack stops"

# Offline, with no GoogleTest installed and no sources of it.
if cmake -S . -B "$scratch/offline" -D FETCHCONTENT_FULLY_DISCONNECTED=ON \
    -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST= \
    >"$scratch/offline.log" 2>&1; then
    fail "an offline configure without GoogleTest succeeded"
fi
grep -q 'FETCHCONTENT_FULLY_DISCONNECTED forbids downloading' "$scratch/offline.log" &&
    grep -q 'BUILD_TESTING=OFF' "$scratch/offline.log" &&
    ! grep -q 'GoogleTest: built from' "$scratch/offline.log" ||
    { cat "$scratch/offline.log"; fail "an offline configure without GoogleTest gave no advice"; }
echo "an offline configure without GoogleTest: stops with advice"
