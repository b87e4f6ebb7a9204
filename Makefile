BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: test build configure deps clean demo run sanitize sanitize-build fuzz fuzz-short fuzz-corpus bench debug-build ci-time

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

deps:
	scripts/install-deps.sh

# The demo data set, written by the project's own writers (tools/demo_data).
demo: configure
	cmake --build $(BUILD_DIR) --target vellomark-demo-data -j $(JOBS)
	$(BUILD_DIR)/tools/demo_data/vellomark-demo-data $(BUILD_DIR)/demo-data

# Builds the program and starts it on the demo data in a program folder of its
# own (build/run); the data are copied in only when the folder is new, so the
# settings of earlier runs stay. RUN_DIR picks another folder.
RUN_DIR ?= $(BUILD_DIR)/run

run: build
	scripts/assemble-run-folder.sh $(BUILD_DIR) $(RUN_DIR)
	cd $(RUN_DIR) && ./vellomark

# A clang build with AddressSanitizer and UndefinedBehaviorSanitizer of every
# program, the tests and the fuzz targets alike (libFuzzer's coverage hooks too,
# so the one build serves both); any report fails the test that made it.
SAN_DIR ?= build-asan
SAN_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
FUZZ_SECONDS ?= 300
FUZZ_SHORT_SECONDS ?= 5

sanitize-build: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" -DCMAKE_C_FLAGS="$(SAN_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
	  -DVELLOMARK_FUZZ=ON -DVELLOMARK_WERROR=OFF
	cmake --build $(SAN_DIR) -j $(JOBS)

sanitize: sanitize-build
	cd $(SAN_DIR) && ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, side by side on the machine's cores.
fuzz: sanitize-build
	scripts/run-fuzz.sh $(SAN_DIR) $(FUZZ_SECONDS) $(JOBS)

fuzz-short: sanitize-build
	scripts/run-fuzz.sh $(SAN_DIR) $(FUZZ_SHORT_SECONDS) $(JOBS)

# Rewrites the seed corpora from the fixture writers (then commit fuzz/corpus).
fuzz-corpus: configure
	cmake --build $(BUILD_DIR) --target vellomark-fuzz-corpus -j $(JOBS)
	$(BUILD_DIR)/fuzz/vellomark-fuzz-corpus fuzz/corpus

# Timings of the lookup and of what the agent waits for (against the bare
# platform) on the demo data and on the largest generated set, in
# an optimised build of its own (as the program is built); never part of make
# test or CI.
BENCH_DIR ?= build-bench

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMARK_TESTS=OFF -DVELLOMARK_BENCH=ON
	cmake --build $(BENCH_DIR) --target vellomark-lookup-bench vellomark-comparison-bench vellomark-wait-bench -j $(JOBS)
	$(BENCH_DIR)/bench/vellomark-lookup-bench
	$(BENCH_DIR)/bench/vellomark-comparison-bench
	$(BENCH_DIR)/bench/vellomark-wait-bench

# gcc warns about other things without optimisation: a Debug build must stay
# clean under -Werror too. Warnings come from the compiler alone, so this check
# compiles every source (tests included) without debug information and links
# nothing: the release and sanitizer builds link and run everything.
DEBUG_DIR ?= build-debug

debug-build: deps
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
	ninja -C $(DEBUG_DIR) -j $(JOBS) $$(ninja -C $(DEBUG_DIR) -t targets all | sed -n 's/: C\(XX\)\{0,1\}_COMPILER__.*//p')

# .ci/run as CI runs it: a fresh clone of HEAD on two cores (CI_CORES), with
# each phase's wall and CPU minutes; the clone stays in /tmp.
CI_CORES ?= 0,1

ci-time:
	scripts/ci-time.sh HEAD $(CI_CORES)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(BENCH_DIR) $(DEBUG_DIR)
