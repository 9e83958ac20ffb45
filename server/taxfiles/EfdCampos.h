#pragma once
// The field forms both EFD writers of the server share: amounts in cents, the guide's numbers, the
// documents' COD_SIT and texts cleaned to what the file may hold.

#include "platform/text/Inteiro.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qvserver {
class Snapshot;
}

namespace qvserver::spedfiscaldetail {

// A number of the database (numeric's text) in cents, half away from zero; a null is 0.
std::int64_t Centavos(std::string_view numero);
// Cents in the guide's form ("1234,5", "0").
std::string Valor(std::int64_t centavos);
// A numeric column with up to `casas` decimals; a null is 0.
std::string Num(std::string_view numero, int casas = 2);
// The final states of the documents as the guide's COD_SIT: regular, cancelled, denied, voided.
std::string CodSit(std::string_view letra);
// Texts of the company's registers as the file may hold them.
std::string Texto(std::string_view t);
// D100's IND_FRT (field 17) by the Guia Prático's table, the same in both EFD files: who contracted
// the transport, "0" the sender (CIF), "1" the recipient (FOB), "2" a third party. Of a CT-e the
// company issued, from its taker (the CT-e's toma: 0 sender, 1 dispatcher, 2 receiver, 3 recipient,
// 4 another; empty for a CT-e OS, whose taker is neither); of one the company took, from the
// freight's nature it was taken for (IND_NAT_FRT: 0 a sale whose freight the company bears, 1 one whose
// freight the buyer bears, 2 and 3 a purchase, 4 and 5 a transfer it sends; none kept, a purchase's, as D101 takes it; 9, another's goods).
std::string IndFrtDoTomador(std::string_view toma);
std::string IndFrtDaNatureza(std::string_view naturezaFrete);

// The exact sum of numbers of the database (numeric's text) as the rows of a line pass, at the
// greatest scale among them, as PostgreSQL's sum keeps it; a null (empty) adds nothing. A month's
// amounts are far inside the 38 digits it holds. The files sum their lines' amounts as the month's
// rows pass, where the database would keep every row of a group to sum it.
class SomaExata {
 public:
  void Zera() { m_ = 0, casas_ = 0, lida_ = true; }
  // Adds `t` where it is a plain number ([-]digits[.digits], as numeric writes its values); false, and
  // the sum no longer read as a number, for any other text.
  bool Mais(std::string_view t);
  bool Positiva() const { return lida_ && m_ > 0; }
  // Half away from zero to `casas` places, as the whole number of those places; 0 for a sum not read.
  std::int64_t Implicito(int casas) const;
  // The sum as numeric writes it ("-12.3400": its greatest scale); "NaN" for a sum not read, which no
  // field takes.
  std::string Texto() const;

 private:
  qv::text::Inteiro128 m_ = 0;
  int casas_ = 0;
  bool lida_ = true;
};
// Two rates (numeric's text) of one value whatever their scale, as the rows' order groups them: 18
// and 18.00 are one analytic line.
bool MesmaAliquota(std::string_view a, std::string_view b);

// Keys as a PostgreSQL array literal for "= ANY(...)".
std::string Lista(const std::set<std::int64_t>& ids);
// The items' 0200 lines in their codes' order; the units they are sold in join `unidades`. CEST is a
// field of the ICMS/IPI file's 0200 only.
std::vector<std::vector<std::string>> Linhas0200(Snapshot& s, const std::set<std::int64_t>& produtos,
                                                std::set<std::string>& unidades, bool comCest);
// The participants' 0150 lines in their keys' order; `cincoDigitos` writes COD_PAIS zero-filled to
// its five digits, as the Contribuições file has it.
std::vector<std::vector<std::string>> Linhas0150(Snapshot& s, const std::set<std::int64_t>& participantes,
                                                bool cincoDigitos);
// The 0500 lines of the company's accounts of the codes `contas`, in their codes' order; a code the
// chart does not hold writes nothing. `contribuicoes` adds the two fields only that file's 0500 has.
std::vector<std::vector<std::string>> Linhas0500(Snapshot& s, const std::string& empresa,
                                                const std::set<std::string>& contas, bool contribuicoes);
// The account the company books each CFOP to in its CFOP register, by the CFOP's four digits: the
// only account an item of a note has. A CFOP the register does not book gives "".
struct ContasDosCfops {
  std::map<std::string, std::string> porCfop;
  std::string operator()(std::string_view cfop) const;
};
ContasDosCfops ContasPorCfop(Snapshot& s, const std::string& empresa);

}  // namespace qvserver::spedfiscaldetail
