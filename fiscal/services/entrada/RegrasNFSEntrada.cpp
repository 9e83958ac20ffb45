/*
 * Computes and checks a received service note without touching the window or the database: plain
 * line structures go in, and amounts, flags or message texts come out. A line's total has to be
 * computed before its PIS and COFINS, which may take it as their base, and before ConfereLinha and
 * SomaTotais, which read it. Taxes are rounded line by line, and the note's totals add those
 * rounded values. The text functions at the end prepare a carrier's CT-e data for the importer,
 * which also searches by some of their results, so their formats must match the stored ones.
 */
#include "fiscal/services/entrada/RegrasNFSEntrada.h"

#include <cmath>

#include "core/base/API.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::servicos {

using qv::data::Currency;

namespace {

double Arredonda(double v) { return qv::core::API::Arredonda(v); }

bool Entre(int v, std::initializer_list<int> lista) {
  for (int x : lista)
    if (v == x) return true;
  return false;
}

Currency Dinheiro(double v) { return Currency::FromDouble(v); }

}  // namespace

// Built once on the first call; the reference stays valid for later callers.
const std::vector<ModeloNFSEntrada>& ModelosNFSEntrada() {
  static const std::vector<ModeloNFSEntrada> modelos = {
      {0, "0 - Nota Fiscal de Serviço Eletrônica"},
      {6, "6 - Nota Fiscal/Conta de Energia Elétrica"},
      {7, "7 - Nota Fiscal de Serviço de Transporte"},
      {8, "8 - Conhecimento de Transporte Rodoviário de Cargas"},
      {9, "9 - Conhecimento de Transporte Rodoviário de Cargas"},
      {10, "10 - Conhecimento Transporte Aéreo"},
      {11, "11 - Conhecimento de Transporte Ferroviário de Cargas"},
      {13, "13 - Bilhete de Passagem Rodoviário"},
      {14, "14 - Bilhete de Passagem Aquaviário"},
      {15, "15 - Bilhete e Nota de Bagagem"},
      {16, "16 - Bilhete de Passagem Ferroviário"},
      {17, "17 - Despacho de Transporte"},
      {18, "18 - Resumo de Movimento Diário"},
      {20, "20 - Ordem de Coleta de Cargas"},
      {21, "21 - Nota Fiscal de Serviço de Comunicação"},
      {22, "22 - Nota Fiscal de Serviço de Telecomunicações"},
      {23, "23 - Guia Nacional de Recolhimento de Tributos Estaduais - GNRE"},
      {24, "24 - Guia Nacional de Recolhimento de Tributos Estaduais - GNRE"},
      {25, "25 - Manifesto de Carga"},
      {26, "26 - Conhecimento de Transporte Multimodal de Cargas"},
      {27, "27 - Nota Fiscal de Serviço de Transporte Ferroviário"},
      {28, "28 - Nota Fiscal/Conta de Gás"},
      {29, "29 - Nota Fiscal/Conta de Água"},
      {57, "57 - Conhecimento de Transporte Eletrônico"},
      {66, "66 - Nota Fiscal de Energia Elétrica Eletrônica – NF3e"},
      {67, "67 - Conhecimento de Transporte Eletrônico OS"},
  };
  return modelos;
}

// The model is tested before the regime: regime 3 with model 6 gets the second list, and any
// regime with model 0 gets the first. The default model of -1 leaves the choice to the regime.
std::string FiltroNaturezas(int regime, int modelo) {
  static const std::string simples =
      "CODIGO = 3 or CODIGO = 5 or CODIGO = 6 or CODIGO = 7 or CODIGO = 13 or CODIGO = 15 ";
  static const std::string outros = "CODIGO = 1 or CODIGO = 2 or CODIGO = 4 or CODIGO = 13";
  if (modelo == 6) return outros;
  if (modelo == 0) return simples;
  return regime == kRegimeSimplesNacional ? simples : outros;
}

void CalculaTotal(LinhaNFSEntrada& l) { l.total = l.bruto + l.frete + l.outros - l.desconto; }

// The flag is worked out anew on each call, so returning to a taxed situation unlocks the fields,
// but the cleared amounts stay 0 until typed again. With key 1, base 1000 and rate 12 the value is
// 120; with key 9 all three become 0.
void CalculaICMS(LinhaNFSEntrada& l) {
  auto& i = l.icms;
  i.editavel = Entre(i.cst, {1, 2, 3, 10, 11});
  if (i.editavel) {
    i.valor = Arredonda(i.aliquota * i.base / 100);
  } else {
    i.base = i.aliquota = i.valor = 0;
  }
}

// ISS has no situation to test, so base and rate alone decide: 200 at 5 gives 10.
void CalculaISS(LinhaNFSEntrada& l) { l.iss.valor = Arredonda(l.iss.aliquota * l.iss.base / 100); }

// The base is filled in only when it is 0, so a typed one survives. With key 1, base 0, line total
// 1000 and rate 1.65 the base becomes 1000 and the value 16.50.
void CalculaPisCofins(ImpostoLinha& i, double totalLinha, double aliquotaEmpresa) {
  i.editavel = !(i.cst < 1 || (i.cst >= 26 && i.cst <= 30));
  if (!i.editavel) {
    i.base = i.aliquota = i.valor = 0;
    return;
  }
  if (i.base == 0) i.base = totalLinha;
  i.aliquota = aliquotaEmpresa;
  i.valor = Arredonda(i.base * aliquotaEmpresa / 100);
}

// One of the two taxes is enough. The numbers are auxiliary table keys, so they differ from the
// official ones quoted in the messages.
bool PedeNatureza(const LinhaNFSEntrada& l) {
  return l.cofins.cst == 18 || l.cofins.cst == 25 || l.pis.cst == 11 || l.pis.cst == 17;
}

bool NaturezaVisivel(int modelo, const LinhaNFSEntrada& l) {
  return modelo == 57 || modelo == 0 || (modelo == 6 && PedeNatureza(l));
}

bool MantemNatureza(int modelo, const LinhaNFSEntrada& l) {
  return (modelo == 0 && PedeNatureza(l)) || modelo == 67;
}

// The order of the tests is the order in which the user meets the messages, since only the first
// broken rule is returned.
RegraLinha ConfereLinha(int modelo, int regime, const LinhaNFSEntrada& l) {
  if (modelo == 0 && l.codigoLst <= 0)
    return {"Nota fiscal de serviço modelo 0 \r\nFavor lançar um produto do tipo serviço!"};
  if (modelo == 0 && regime != kRegimeSimplesNacional && l.natureza <= 0)
    return {"Nota fiscal de serviço modelo 0 \r\nFavor informar a natureza de operação!"};
  // Reached without a nature only under Simples Nacional, because the rule above has already
  // stopped the other regimes.
  if (modelo == 0 && l.natureza <= 0 && PedeNatureza(l))
    return {"Modelo \"0 - Nota fiscal de Serviço eletrônica\" com CST PIS 50/56 ou COFINS 60/67 é necessário o "
            "lançamento na natureza de operação\r\nFavor lançar a natureza da operação!"};
  if (modelo == 57 && l.natureza <= 0 && PedeNatureza(l))
    return {"Modelo \"57 - Conhecimento de transporte eletrônico\" com CST PIS 50/56 ou COFINS 60/67 do tipo "
            "subcontratação é necessário o lançamento na natureza de operação\r\nDeseja lançar a natureza da operação?",
            true};
  // Written as a negation so that a total that is not a number is refused along with zero and
  // negative ones.
  if (!(l.total > 0)) return {"Valor do item inválido\r\nInforme um valor positivo!"};
  return {};
}

std::string AvisosModelo66(const LinhaNFSEntrada& l) {
  std::string lista;
  if (l.origem == 0) lista += " - Cst de Origem. \r";
  if (l.icms.cst == 0) lista += " - Cst de Icms. \r";
  // Key 0 is listed too, so a line with an origin but no situation, base or rate gets three
  // warnings: situation, base and rate.
  if (Entre(l.icms.cst, {0, 1, 2, 11, 12, 310})) {
    if (l.icms.base == 0) lista += " - Bc Icms. \r";
    if (std::trunc(l.icms.aliquota) == 0) lista += " - Alíquota de Icms. \r";
  }
  return lista.empty() ? lista : "Campo(s) apresentado(s) podem apresentar erro nos arquivos fiscais\r" + lista;
}

TotaisNFSEntrada SomaTotais(const std::vector<LinhaNFSEntrada>& linhas) {
  double bruto = 0, desconto = 0, bcIss = 0, iss = 0, bcIcms = 0, icms = 0, bcPis = 0, pis = 0, bcCofins = 0,
         cofins = 0;
  // A tax without a positive base adds neither base nor value, which keeps the two sums
  // consistent.
  auto soma = [](const ImpostoLinha& i, double& base, double& valor) {
    if (i.base > 0) base += i.base, valor += i.valor;
  };
  for (const auto& l : linhas) {
    // The line total is already net of discount, so adding it back gives gross plus freight plus
    // other values. Gross 100, freight 10, other 5 and discount 15 make a total of 100, which
    // counts here as 115 gross and 15 discount.
    bruto += l.total + l.desconto;
    desconto += l.desconto;
    soma(l.iss, bcIss, iss);
    soma(l.icms, bcIcms, icms);
    soma(l.pis, bcPis, pis);
    soma(l.cofins, bcCofins, cofins);
  }
  // Filled by position, so the order must follow the fields of TotaisNFSEntrada. All are Currency,
  // and a swap would compile unnoticed.
  return {Dinheiro(bruto),  Dinheiro(desconto), Dinheiro(bruto - desconto), Dinheiro(bcIss),
          Dinheiro(iss),    Dinheiro(bcIcms),   Dinheiro(icms),             Dinheiro(bcPis),
          Dinheiro(pis),    Dinheiro(bcCofins), Dinheiro(cofins)};
}

std::string ConfereChaveCTe(std::string_view chave, std::string_view numero, std::string_view serie) {
  // A key of another shape is refused by the key check before this is asked.
  if (chave.size() < 34 || !qv::text::TodosDigitos(chave.substr(0, 34))) return {};
  // Going through an integer drops the key's leading zeros: "000001234" becomes "1234" and series
  // "001" becomes "1". The typed text is only trimmed before the comparison.
  const std::string numeroChave =
      std::to_string(qv::text::InteiroCampo<std::int64_t>(chave.substr(25, 9), "número na chave do CT-e"));
  const std::string serieChave =
      std::to_string(qv::text::InteiroCampo<std::int64_t>(chave.substr(22, 3), "série na chave do CT-e"));
  std::string linhas;
  if (numeroChave != qv::text::Apara(numero)) linhas += " - Número do Ct-e Inválido. Número correto: " + numeroChave + "\r";
  if (serieChave != qv::text::Apara(serie)) linhas += " - Série do CT-e Inválido. Série correta: " + serieChave + "\r";
  return linhas;
}

std::vector<ParcelaNFSEntrada> GeraParcelas(Currency valor, int numParcelas, qv::data::Date vencimento,
                                            int primeiraParcela) {
  // Zero or a negative count gives one instalment with the whole value.
  const int n = std::max(numParcelas, 1);
  // Whole cents of value ÷ n; the remainder, cents and fractions alike, goes to the last.
  constexpr std::int64_t kCentavo = Currency::kEscala / 100;
  // 100.00 in 3 gives 33.33 each, and the last takes 100.00 − 66.66 = 33.34, so the instalments
  // add up exactly to the value.
  const Currency parcela = Currency::FromRaw(valor.Raw() / n / kCentavo * kCentavo);
  std::vector<ParcelaNFSEntrada> parcelas;
  // Months are counted from the first due date, not from the previous instalment, so a short month
  // does not shift later ones: January 31 is followed by the last day of February, then March 31.
  for (int k = 0; k < n; ++k)
    parcelas.push_back({vencimento.AddMeses(k), primeiraParcela + k, k + 1 < n ? parcela : valor - parcela * (n - 1)});
  return parcelas;
}

// A number made only of spaces counts as missing, and so does a value of exactly zero.
std::string CamposInvalidosTitulo(std::string_view numero, Currency valor) {
  std::string faltam;
  if (qv::text::Apara(numero).empty()) faltam += " - Número do título. \r";
  if (valor == 0) faltam += std::string(" - Valor do título. ") + "\r";
  if (faltam.empty()) return faltam;
  return "Campo(s) informado(s) inválido(s). Deseja continuar sem salvar os dados de contas a pagar?\r" + faltam;
}

namespace {
// The pattern's '#' take the digits in turn; the pattern stops where the digits do.
std::string Mascara(std::string_view padrao, std::string_view digitos) {
  std::string r;
  std::size_t k = 0;
  for (char c : padrao) {
    // Tested before punctuation is written too, so no sign trails the last digit: "27" gives
    // "(27", without the closing parenthesis.
    if (k >= digitos.size()) break;
    r += c == '#' ? digitos[k++] : c;
  }
  return r;
}
}  // namespace

std::string TelefoneTransportador(std::string_view fone) {
  const std::string d = qv::core::API::RemoveMascara(fone);
  if (d.size() < 11) return Mascara("(##)####-####", d);
  // For example "027999998888" loses its leading 0 and gives "(27)99999-8888". Digits past the
  // eleventh are dropped.
  return Mascara("(##)#####-####", d[0] == '0' ? std::string_view(d).substr(1, 11) : std::string_view(d).substr(0, 11));
}

std::string CepTransportador(int cep) {
  std::string d = std::to_string(cep < 0 ? 0 : cep);
  // An integer cannot hold leading zeros, so 1310100 is padded to "01310100" before the split. A
  // negative code is treated as 0 and gives "00000-000".
  if (d.size() < 8) d.insert(0, 8 - d.size(), '0');
  return d.substr(0, 5) + "-" + d.substr(5);
}

// Another length comes back unchanged. The importer both searches for and stores a carrier's CNPJ
// in this form, so a different mask would miss people already registered.
std::string CnpjFormatado(std::string_view c) {
  if (c.size() != 14) return std::string(c);
  const std::string s(c);
  return s.substr(0, 2) + "." + s.substr(2, 3) + "." + s.substr(5, 3) + "/" + s.substr(8, 4) + "-" + s.substr(12, 2);
}

// Compares bytes instead of using the locale, which leaves multi-byte accented letters whole: "são
// joão" becomes "SãO JOãO".
std::string MaiusculasAscii(std::string_view texto) {
  std::string r(texto);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// The first digit comes from the flag and not from the carrier's code, so 6353 with the flag off
// gives "1.353". A single-digit code leaves just the prefix.
std::string CfopEntradaCTe(int cfop, bool outroEstado) {
  const std::string t = std::to_string(cfop);
  return std::string(outroEstado ? "2." : "1.") + (t.size() > 1 ? t.substr(1, 3) : std::string());
}

int NaturezaFreteCTe(std::string_view cnpjEmpresa, std::string_view remetente, std::string_view destinatario) {
  // Anything but 14 characters after unmasking, such as a CPF, gives an empty root.
  const auto raiz = [](std::string_view cnpj) {
    const std::string c = qv::text::SemMascaraDocumento(cnpj);
    return c.size() == 14 ? c.substr(0, 8) : std::string();
  };
  const std::string empresa = raiz(cnpjEmpresa), de = raiz(remetente), para = raiz(destinatario);
  // Must come before the comparisons: an empty company root would equal the empty root of a
  // missing sender and pass for the company's own freight.
  if (empresa.empty()) return 9;
  // The sender is tested first, so freight between two of the company's own establishments is a
  // transfer (4) and not a purchase (2).
  if (de == empresa) return para == empresa ? 4 : 0;
  if (para == empresa) return 2;
  return 9;
}

}  // namespace qv::servicos
