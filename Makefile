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

.PHONY: all deps configure build run test bench fuzz format format-check clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/vorlix

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

# Every fuzz target for FUZZ_SECONDS each, built with clang in its own folder.
FUZZ_SECONDS ?= 60
FUZZ_DIR ?= build-fuzz
fuzz:
	@scripts/install-deps --fuzz
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DVORLIX_FUZZ=ON \
	  -DVORLIX_TESTS=OFF -DVORLIX_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target vorlix_fuzzers
	@FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run $(FUZZ_DIR)

# Every C++ file under version control, formatted with the committed .clang-format.
FORMAT_FILES = git ls-files -z '*.cpp' '*.h'

format:
	@$(FORMAT_FILES) | xargs -0 clang-format -i

format-check: deps
	@$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror && echo "format-check: clean"

clean:
	rm -rf $(BUILD_DIR)
