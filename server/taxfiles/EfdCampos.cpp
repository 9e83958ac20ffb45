/*
 * Turns database values into the fields of the SPED files and builds whole 0150, 0200 and 0500
 * lines from them. Amounts arrive as numeric text and become integers, either cents or a 128-bit
 * sum with its own scale, so no binary floating point touches them. The line builders take a set
 * of keys or codes gathered beforehand, query the snapshot once, and return each line as a vector
 * of fields that starts with the record's name. Free text passes through Texto on its way into a
 * line.
 */
#include "server/taxfiles/EfdCampos.h"

#include "platform/data/Decimal.h"
#include "platform/text/Documentos.h"
#include "platform/text/Efd.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/taxfiles/TaxFileGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace qvserver::spedfiscaldetail {

namespace efd = qv::text::efd;
using Linha = std::vector<std::string>;

// A number of the database (numeric's text) in cents, half away from zero; a null is 0.
std::int64_t Centavos(std::string_view numero) {
  // Text that does not parse, the empty text of a null included, counts as zero rather than
  // stopping the file.
  const auto d = qv::data::Decimal::Parse(numero);
  if (!d) return 0;
  const qv::data::Decimal r = d->Arredonda(2);
  std::int64_t v = 0;
  // The digits are read without their point, so the two places left by the rounding make the
  // result cents: "12.345" becomes 12.35, then 1235.
  for (char c : r.Digitos()) v = v * 10 + (c - '0');
  return r.Negativo() ? -v : v;
}

std::string Valor(std::int64_t centavos) {
  // The sign is set apart before dividing: -5 cents has a whole part of 0, which alone would lose
  // the minus. Here it gives "-0.05".
  const bool negativo = centavos < 0;
  const std::int64_t a = negativo ? -centavos : centavos;
  char b[40];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", negativo ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  return efd::Decimal(b, 2);
}

// A numeric column with up to `casas` decimals; a null is 0.
std::string Num(std::string_view numero, int casas) { return efd::Decimal(numero.empty() ? "0" : numero, casas); }

// The final states of the documents as the guide's COD_SIT: regular, cancelled, denied, voided.
std::string CodSit(std::string_view letra) {
  // Only the first letter counts. An empty state is taken as 'A', which like any letter not listed
  // falls to "00", the regular document.
  switch (letra.empty() ? 'A' : letra[0]) {
    case 'C':
      return "02";
    case 'D':
      return "04";
    case 'I':
      return "05";
    default:
      return "00";
  }
}

std::string IndFrtDoTomador(std::string_view toma) {
  if (toma == "0") return "0";
  if (toma == "3") return "1";
  // Takers 1, 2 and 4, and the empty one of a CT-e OS, all end here as a third party.
  return "2";
}

std::string IndFrtDaNatureza(std::string_view naturezaFrete) {
  // A freight is on the account of whoever bears it: the company as the sender of a sale or of a
  // transfer, the buyer of a sale that charges it to him, the company as the recipient of a purchase.
  if (naturezaFrete == "0" || naturezaFrete == "4" || naturezaFrete == "5") return "0";
  // A nature not kept is a purchase's, as D101 takes it.
  if (naturezaFrete.empty() || naturezaFrete == "1" || naturezaFrete == "2" || naturezaFrete == "3") return "1";
  // What is left, such as 9, is neither the company's sale, purchase nor transfer.
  return "2";
}

// The sum is kept as a whole number m_ with casas_ decimals, so 12.34 is 1234 with 2. The text is
// checked whole before m_ changes, so a refused one adds no partial value.
bool SomaExata::Mais(std::string_view t) {
  if (t.empty()) return true;
  const bool negativo = t.front() == '-';
  if (negativo) t.remove_prefix(1);
  const std::size_t ponto = t.find('.');
  const std::size_t inteiros = std::min(ponto, t.size());
  const int casas = ponto == std::string_view::npos ? 0 : static_cast<int>(t.size() - ponto - 1);
  // A digit must stand before the point, and one after it if there is a point. The limit of 36
  // characters keeps the value of a single text within 128 bits.
  bool ok = inteiros > 0 && t.size() <= 36 && (ponto == std::string_view::npos || casas > 0);
  qv::text::Inteiro128 v = 0;
  for (std::size_t k = 0; ok && k < t.size(); ++k) {
    // Only the first point is skipped; a second one fails the digit test below.
    if (k == ponto) continue;
    ok = t[k] >= '0' && t[k] <= '9';
    v = v * 10 + (t[k] - '0');
  }
  // The mark stays until Zera: later good numbers still add up, but Positiva, Implicito and Texto
  // keep answering as for an unread sum.
  if (!ok) return lida_ = false;
  // Both sides are brought to the greater scale before adding. With 1.5 held (15, one place) and
  // 0.25 coming, m_ becomes 150, then 175 with two places. When the new number has fewer places,
  // the next loop raises it instead.
  for (; casas_ < casas; ++casas_) m_ *= 10;
  for (int k = casas; k < casas_; ++k) v *= 10;
  m_ += negativo ? -v : v;
  return true;
}

std::int64_t SomaExata::Implicito(int casas) const {
  if (!lida_) return 0;
  // Rounding works on the magnitude and the sign returns at the end, which makes halves go away
  // from zero on both sides.
  qv::text::Inteiro128 a = m_ < 0 ? -m_ : m_;
  if (casas_ <= casas) {
    for (int k = casas_; k < casas; ++k) a *= 10;
  } else {
    qv::text::Inteiro128 d = 1;
    for (int k = casas; k < casas_; ++k) d *= 10;
    // The remainder is doubled and compared with the divisor: 12.345 to two places is 12345 / 10 =
    // 1234, remainder 5, and 10 >= 10 adds one, giving 1235.
    a = a / d + (a % d * 2 >= d);
  }
  return static_cast<std::int64_t>(m_ < 0 ? -a : a);
}

std::string SomaExata::Texto() const {
  if (!lida_) return "NaN";
  qv::text::Inteiro128 a = m_ < 0 ? -m_ : m_;
  std::string d;
  // Digits come out last first, and the loop runs at least once so that zero still writes a "0".
  // Zeros are then added until one digit stands before the point: 5 with two places becomes "500",
  // reversed to "005", then "0.05".
  do {
    d += static_cast<char>('0' + static_cast<int>(a % 10));
    a /= 10;
  } while (a > 0);
  while (static_cast<int>(d.size()) <= casas_) d += '0';
  std::reverse(d.begin(), d.end());
  if (casas_ > 0) d.insert(d.size() - static_cast<std::size_t>(casas_), 1, '.');
  return m_ < 0 ? "-" + d : d;
}

bool MesmaAliquota(std::string_view a, std::string_view b) {
  const auto semZeros = [](std::string_view t) {
    // Without a point the final zeros are part of the value: 10 must not become 1.
    if (t.find('.') == std::string_view::npos) return t;
    while (!t.empty() && t.back() == '0') t.remove_suffix(1);
    // "18.00" has become "18." by now. An empty text stays empty, so a null rate does not equal 0.
    if (!t.empty() && t.back() == '.') t.remove_suffix(1);
    return t;
  };
  return semZeros(a) == semZeros(b);
}

// Texts of the company's registers as the file may hold them: characters both code pages share
// (anything else loses its accent, or becomes a blank), no "|", no line breaks, blanks trimmed.
std::string Texto(std::string_view t) {
  std::string limpo;
  for (std::size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    // The lead byte tells the length of the UTF-8 character, so an accented letter is tested and
    // replaced whole, not byte by byte.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    // A sequence cut short by the end of the text takes only the bytes that remain.
    const std::string_view ch = t.substr(i, std::min(n, t.size() - i));
    i += ch.size();
    if (efd::CampoValido(ch)) {
      limpo += ch;
    } else {
      const std::string sem = qv::text::RetirarAcentos(ch, true);
      // A blank stands in for what has no accepted form, so the words on either side do not run
      // together.
      limpo += efd::CampoValido(sem) && !sem.empty() ? sem : std::string(" ");
    }
  }
  // Trimming comes last because the replacements above may have put blanks at the ends.
  return std::string(qv::text::Apara(limpo));
}

// The keys 3 and 7 give '{3,7}'::bigint[]. An empty set gives '{}'::bigint[], which matches no
// row; the cast gives that empty array its type.
std::string Lista(const std::set<std::int64_t>& ids) {
  std::string s;
  for (auto id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
  return "'{" + s + "}'::bigint[]";
}

// The items' 0200 lines in their codes' order; the units they are sold in join `unidades`.
std::vector<std::vector<std::string>> Linhas0200(Snapshot& s, const std::set<std::int64_t>& produtos,
                                                 std::set<std::string>& unidades, bool comCest) {
  std::vector<std::vector<std::string>> linhas;
  if (produtos.empty()) return linhas;
  s.query(
      "SELECT coalesce(p.pro_cd_codigo_externo::text, p.pro_cd_produto::text), coalesce(p.pro_ds_nome, ''), "
      "coalesce(p.pro_ds_codigobarras, ''), coalesce(u.uni_ds_unidade, ''), coalesce(p.pro_cd_tipo, 0), "
      "regexp_replace(coalesce(n.ncm_ds_ncm, ''), '\\D', '', 'g'), coalesce(p.pro_vl_aliquotaicms, 0), "
      "regexp_replace(coalesce(c.ces_ds_cest, ''), '\\D', '', 'g') FROM public.produto p "
      "LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida "
      "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm LEFT JOIN auxiliares.cest c ON c.ces_cd_cest = "
      "p.pro_cd_cest WHERE p.pro_cd_produto = ANY(" +
          Lista(produtos) + ") ORDER BY 1",
      [&](const RowView& v) {
        const std::string ncm = std::string(v.text(5));
        const std::string unidade = Texto(v.text(3));
        // The set keeps each unit once, in its cleaned form, the same text the 0200 line carries.
        // It holds this call's units only after the query has run.
        if (!unidade.empty()) unidades.insert(unidade);
        // Type 8 is written "08" and every other type "00". The field of two digits after the NCM
        // is the NCM's own beginning, left blank when the NCM has fewer than two.
        linhas.push_back({"0200", std::string(v.text(0)), Texto(v.text(1)), std::string(v.text(2)), "", unidade,
                          v.integer(4) == 8 ? "08" : "00", ncm, "", ncm.size() >= 2 ? ncm.substr(0, 2) : "", "",
                          Num(v.text(6))});
        if (comCest) linhas.back().push_back(std::string(v.text(7)));
      });
  return linhas;
}

// The participants' 0150 lines in their keys' order.
std::vector<std::vector<std::string>> Linhas0150(Snapshot& s, const std::set<std::int64_t>& participantes,
                                                 bool cincoDigitos) {
  std::vector<std::vector<std::string>> linhas;
  if (participantes.empty()) return linhas;
  s.query(
      "SELECT p.pes_cd_pessoa, coalesce(p.pes_ds_nome, ''), "
      "upper(regexp_replace(coalesce(j.pju_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), "
      "regexp_replace(coalesce(f.pfi_ds_cpf, ''), '\\D', '', 'g'), "
      "upper(regexp_replace(coalesce(j.pju_ds_inscricaoestadual, f.pfi_ds_ie, ''), '[^0-9A-Za-z]', '', 'g')), "
      "coalesce(a.codmunicipio::text, ''), coalesce(j.pju_ds_suframa, ''), coalesce(a.logradouro, ''), "
      "coalesce(a.numero::text, ''), coalesce(a.complementoendereco, ''), coalesce(a.bairro, ''), "
      "coalesce(a.codpais::text, '') FROM public.pessoa p "
      "LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa "
      "LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
      "LEFT JOIN public.pessoaenderecoprincipal a ON a.codigopessoa = p.pes_cd_pessoa "
      "WHERE p.pes_cd_pessoa = ANY(" +
          Lista(participantes) + ") ORDER BY p.pes_cd_pessoa",
      [&](const RowView& v) {
        // A missing country is taken as Brazil, 1058. For any other country the CNPJ, CPF, state
        // registration and municipality are left blank, even if the register holds them.
        const std::string pais = v.text(11).empty() || v.text(11) == "1058" ? "1058" : std::string(v.text(11));
        const bool brasil = pais == "1058";
        const std::string cnpj = brasil ? std::string(v.text(2)) : "";
        // The zero fill turns "1058" into "01058"; the min keeps the subtraction from wrapping on
        // a code longer than five. The CPF is written only when there is no CNPJ.
        linhas.push_back({"0150", std::string(v.text(0)), Texto(v.text(1)),
                          cincoDigitos ? std::string(5 - std::min<std::size_t>(pais.size(), 5), '0') + pais : pais,
                          cnpj, brasil && cnpj.empty() ? std::string(v.text(3)) : "",
                          brasil ? std::string(v.text(4)) : "", brasil ? std::string(v.text(5)) : "", Texto(v.text(6)),
                          Texto(v.text(7)), Texto(v.text(8)), Texto(v.text(9)), Texto(v.text(10))});
      });
  return linhas;
}

// The accounts' 0500 lines in their codes' order, each the company's one account of that code.
std::vector<std::vector<std::string>> Linhas0500(Snapshot& s, const std::string& empresa,
                                                 const std::set<std::string>& contas, bool contribuicoes) {
  std::vector<std::vector<std::string>> linhas;
  if (contas.empty()) return linhas;
  std::string lista;
  for (const auto& c : contas) lista += (lista.empty() ? "" : ", ") + sqlLiteral(c);
  std::map<std::string, std::vector<std::string>> porCodigo;
  // DISTINCT ON with this order keeps the account of lowest key where a code repeats. The date is
  // that of the last change, or of the inclusion when there was none.
  s.query(
      "SELECT DISTINCT ON (pcc_ds_codigo_plano) coalesce(pcc_dt_alteracao, pcc_dt_inclusao)::date, "
      "coalesce(pcc_ds_natureza_operacao, ''), coalesce(pcc_fl_ind_tipo, ''), coalesce(pcc_cd_nivel, 0), "
      "pcc_ds_codigo_plano, coalesce(pcc_ds_plano_conta, '') FROM public.plano_contas_contabil WHERE "
      "pcc_cd_empresa = " +
          empresa + " AND pcc_ds_codigo_plano IN (" + lista +
          ") "
          "ORDER BY pcc_ds_codigo_plano, pcc_cd_pcc",
      [&](const RowView& v) {
        std::vector<std::string> l{"0500",
                                   efd::DataIso(v.text(0)),
                                   std::string(v.text(1)),
                                   std::string(v.text(2)),
                                   std::string(v.text(3)),
                                   std::string(v.text(4)),
                                   Texto(v.text(5))};
        // The Contribuições file adds the referential account and the establishment the account is
        // particular to; the program keeps neither.
        if (contribuicoes) l.insert(l.end(), {"", ""});
        porCodigo.emplace(std::string(v.text(4)), std::move(l));
      });
  // Walking the set, not the rows, gives the order of std::string's comparison whatever the
  // database's collation.
  for (const auto& c : contas)
    if (auto i = porCodigo.find(c); i != porCodigo.end()) linhas.push_back(std::move(i->second));
  return linhas;
}

std::string ContasDosCfops::operator()(std::string_view cfop) const {
  // Looking up with find leaves the map unchanged for an unknown CFOP, where operator[] would add
  // an empty entry.
  const auto c = porCfop.find(std::string(cfop));
  return c == porCfop.end() ? std::string() : c->second;
}

ContasDosCfops ContasPorCfop(Snapshot& s, const std::string& empresa) {
  ContasDosCfops contas;
  // CFOPs lose their point, "5.102" to "5102", to match the lookup. The account must belong to the
  // same company and have a code. When a CFOP comes more than once, emplace keeps the first, which
  // the order makes the register's lowest key.
  s.query(
      "SELECT replace(c.cfo_ds_cfop, '.', ''), pc.pcc_ds_codigo_plano FROM public.cfop_cliente o "
      "JOIN auxiliares.cfop c ON c.cfo_cd_cfop = o.cfp_cd_cfop JOIN public.plano_contas_contabil pc ON "
      "pc.pcc_cd_pcc = o.cfp_cd_plano_contas_contabil AND pc.pcc_cd_empresa = o.cfp_cd_empresa "
      "WHERE o.cfp_cd_empresa = " +
          empresa +
          " AND coalesce(pc.pcc_ds_codigo_plano, '') <> '' "
          "ORDER BY o.cfp_cd_cfp",
      [&](const RowView& v) { contas.porCfop.emplace(std::string(v.text(0)), std::string(v.text(1))); });
  return contas;
}

}  // namespace qvserver::spedfiscaldetail
