#!/bin/sh
# Installs every Debian 12 package the build, the tests and the benchmarks need.
set -eu
packages="juce-modules-source cmake ninja-build g++ make pkg-config libgtest-dev libbenchmark-dev
          xvfb xauth ca-certificates python3 openssl patch"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get -o DPkg::Lock::Timeout=900 update
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends $packages
