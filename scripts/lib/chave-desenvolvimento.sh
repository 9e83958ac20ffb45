# chave_desenvolvimento: prints where the development key of the updates is (its private half, PEM),
# made the first time: once per user of the machine, outside any checkout, readable by its owner
# only. Builds configured with it (scripts/build) take what scripts/assina-atualizacao signs with it
# beside the maker's key; a build configured without it takes the maker's alone. QUORVANE_CHAVES
# names another folder.
chave_desenvolvimento() {
  local dir=${QUORVANE_CHAVES:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane}
  local chave=$dir/atualizacao-desenvolvimento.pem
  if [ ! -s "$chave" ]; then
    mkdir -p "$dir"
    chmod 700 "$dir"
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$chave.$$" 2>/dev/null && mv -n "$chave.$$" "$chave")
    rm -f "$chave.$$"
  fi
  echo "$chave"
}
