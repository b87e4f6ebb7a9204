BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: test build configure deps clean

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

deps:
	scripts/install-deps.sh

clean:
	rm -rf $(BUILD_DIR)
