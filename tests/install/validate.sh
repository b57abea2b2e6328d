#!/usr/bin/env bash
# Runs a validator on a file the install ships; skips (exit 77) where the validator is not installed.
tool="$1"
if ! command -v "$tool" >/dev/null; then
  echo "SKIP: $tool is not installed"
  exit 77
fi
exec "$@"
