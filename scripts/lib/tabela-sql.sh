# Shared by the scripts that write a server migration carrying a table the program ships: the table
# goes into the SQL whole, between dollar quotes named after it, so that a test can compare the
# migration with the file byte for byte. A table that holds its quoting mark cannot go that way.
confere_marca() {  # MARK CSV
  if grep -qF "\$$1\$" "$2"; then echo "the table holds the quoting mark \$$1\$" >&2; exit 1; fi
}
