# Thin wrappers over CMake. `make run` starts Vorlix, `make test` runs every test headless.
SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-asan
CMAKE_FLAGS += -DVORLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/lsan.supp
else
BUILD_DIR ?= build
endif
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
PREFIX ?= /usr/local
DESTDIR ?=

# Each target installs and configures only what it needs: a fresh build folder starts without
# tests and benchmarks, `make test` and `make bench` turn theirs on, and an option once on in a
# folder stays on there.
DEPS_MODE = run
ifeq ($(wildcard $(BUILD_DIR)/CMakeCache.txt),)
CONFIGURE_FLAGS = -DVORLIX_TESTS=OFF -DVORLIX_BENCH=OFF
endif
test: DEPS_MODE = test
test: CONFIGURE_FLAGS += -DVORLIX_TESTS=ON
bench: DEPS_MODE = bench
bench: CONFIGURE_FLAGS += -DVORLIX_BENCH=ON
deb: DEPS_MODE = deb

.PHONY: all deps configure build program run install deb test bench fuzz format format-check clean

all: build

deps:
	@scripts/install-deps $(DEPS_MODE)

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) $(CONFIGURE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and the pictures and files it reads, not the tests of the folder.
program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vorlix

run: program
	$(BUILD_DIR)/vorlix

# `make install PREFIX=~/.local` installs for one user; DESTDIR stages the tree elsewhere.
# Run as root on a folder someone else built (sudo make install), it installs what is built
# and leaves the folder alone, so no file in it ends up owned by root (the list of installed
# files, build/install_manifest.txt, is handed back to the folder's owner).
install:
	@if [ "$$(id -u)" = 0 ] && [ -x $(BUILD_DIR)/vorlix ] && \
	   [ "$$(stat -c %u $(BUILD_DIR))" != 0 ]; then :; else $(MAKE) --no-print-directory program; fi
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	@[ "$$(id -u)" != 0 ] || chown --reference=$(BUILD_DIR) $(BUILD_DIR)/install_manifest.txt

deb: program
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@ls $(BUILD_DIR)/*.deb

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each benchmark program on a private X server: the start-up one shows windows.
bench: build
	@for b in $(BUILD_DIR)/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; scripts/run-under-xvfb "$$b" || exit 1; done

# Every fuzz target for FUZZ_SECONDS each, built with clang in its own folder.
FUZZ_SECONDS ?= 60
FUZZ_DIR ?= build-fuzz
fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DVORLIX_FUZZ=ON \
	  -DVORLIX_TESTS=OFF -DVORLIX_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target vorlix_fuzzers
	@FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run $(FUZZ_DIR)

# Every C++ file under version control, formatted with the committed .clang-format.
FORMAT_FILES = git ls-files -z '*.cpp' '*.h'

format:
	@$(FORMAT_FILES) | xargs -0 clang-format -i

format-check:
	@scripts/install-deps format
	@$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror && echo "format-check: clean"

clean:
	rm -rf $(BUILD_DIR)
