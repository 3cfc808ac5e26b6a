#!/usr/bin/env bash
# g++ 12 destroys a capturing lambda twice when it is a temporary inside a co_await expression
# (heap corruption under load). Such lambdas must be named before the co_await. This check
# finds them in our sources.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
found=0
while IFS= read -r -d '' file; do
  # One statement runs from co_await to the next ';'. A capture list is '[' followed by
  # something other than ']' and then a parameter list or a body.
  if hits=$(perl -0777 -ne '
      s{//[^\n]*}{}g;                                   # comments may mention co_await
      while (/co_await\b([^;]*?)\[([^\]\[]+)\]\s*(?:\(|\{|mutable)/gs) {
        my $captures = $2;
        # Only captures by reference or of this: the closure has nothing to destroy.
        next if $captures =~ /^\s*(?:&\s*\w*|this)(?:\s*,\s*(?:&\s*\w*|this))*\s*$/;
        my $line = (substr($_, 0, $-[0]) =~ tr/\n//) + 1;
        print "$ARGV:$line\n";
      }' "$file") && [[ -n "$hits" ]]; then
    echo "$hits"
    found=1
  fi
done < <(find platform src scenes apps tests bench -name '*.cpp' -print0 -o -name '*.h' -print0)
if [[ $found -ne 0 ]]; then
  echo "A capturing lambda is a temporary inside a co_await expression: name it first." >&2
  exit 1
fi
echo "no capturing lambdas inside co_await expressions"
