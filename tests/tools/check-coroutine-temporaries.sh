#!/usr/bin/env bash
# g++ 12 destroys a temporary twice when it is an aggregate built with braces inside a co_await
# or co_yield expression: a capturing lambda, `Record{...}`, or a `{...}` argument that initialises an
# aggregate parameter (heap corruption seen under ASan). Such values must be named before the
# statement. This check finds braces in co_await and co_yield statements; lambdas that capture nothing, only
# by reference or only `this` are allowed, since their closures have nothing to destroy.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
found=0
while IFS= read -r -d '' file; do
  if hits=$(perl -0777 -ne '
      s{//[^\n]*}{}g;                                   # comments may mention co_await
      my $groups = qr/(?(DEFINE)(?<br>\{(?:[^{}]++|(?&br))*\})(?<pa>\((?:[^()]++|(?&pa))*\)))/;
      while (/(?<!operator )(?<!operator)\bco_(?:await|yield)\b((?:[^;{}()]++|(?&br)|(?&pa))*);$groups/g) {
        my ($statement, $at) = ($1, $-[0]);
        # Allowed lambdas: no captures, captures by reference, or this.
        $statement =~ s/\[\s*(?:(?:&\s*\w*|this)(?:\s*,\s*(?:&\s*\w*|this))*)?\s*\]\s*(?:(?&pa))?\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?(?&br)$groups//g;
        next unless $statement =~ /[{}]/;
        my $line = (substr($_, 0, $at) =~ tr/\n//) + 1;
        print "$ARGV:$line\n";
      }' "$file") && [[ -n "$hits" ]]; then
    echo "$hits"
    found=1
  fi
done < <(find platform src scenes apps tests bench -name '*.cpp' -print0 -o -name '*.h' -print0)
if [[ $found -ne 0 ]]; then
  echo "A braced temporary or a capturing lambda sits inside a co_await or co_yield expression: name it first." >&2
  exit 1
fi
echo "no braced temporaries inside co_await or co_yield expressions"
