/*
 * Plays the bank in boleto tests: it answers a remittance text with a return text, and it can
 * complete a hand-built return into a whole file. Each map function gives one bank's columns; the
 * two RetornoDaRemessa functions split the remittance into lines, read fields with Col at the
 * remittance columns and place them with TLinhaRetorno at the return columns. Columns are 1-based
 * and inclusive throughout. RetornoInteiro needs no map: it picks the 400 or 240 helper by the
 * width of the first line, then joins the lines again.
 */
#include "bankslips/tests/support/BancoFalso.h"

#include <algorithm>
#include <vector>

namespace qv::boleto::teste {

namespace {

// A view of columns `de` to `ate`, so {1, 3} of "237X" gives "237". Columns left at 0, or starting
// past the end of the line, give an empty view, and a range that runs over the end is cut there.
// Coloca turns an empty or short view into blanks, so a short remittance line does not stop the
// return from being built.
std::string_view Col(std::string_view linha, TColunas c) {
  if (c.de < 1 || static_cast<std::size_t>(c.de) > linha.size()) return {};
  return linha.substr(static_cast<std::size_t>(c.de - 1), static_cast<std::size_t>(c.ate - c.de + 1));
}

// Splits on CR LF into views of `texto`, which must outlive them. A final CR LF adds no empty
// line, because the loop ends once the text is used up; callers count on this when they take the
// last element as the trailer.
std::vector<std::string_view> Linhas(std::string_view texto) {
  std::vector<std::string_view> linhas;
  while (!texto.empty()) {
    const std::size_t fim = texto.find("\r\n");
    linhas.push_back(texto.substr(0, fim));
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 2);
  }
  return linhas;
}

}  // namespace

// `de` must be 1 or more and `ate` within the line. Columns left at 0 make replace() throw
// std::out_of_range, and a range past the end would lengthen the line. A value is cut on the right
// or padded with blanks: "1" placed at 83-85 becomes "1" and two blanks.
TLinhaRetorno& TLinhaRetorno::Coloca(int de, int ate, std::string_view valor) {
  std::string v(valor.substr(0, static_cast<std::size_t>(ate - de + 1)));
  v.resize(static_cast<std::size_t>(ate - de + 1), ' ');
  fLinha.replace(static_cast<std::size_t>(de - 1), v.size(), v);
  return *this;
}

// Numero(395, 400, 12) writes "000012". A number wider than its columns gets no zeros and is then
// cut by Coloca, which keeps the leading digits: 1234567 in six columns becomes "123456".
TLinhaRetorno& TLinhaRetorno::Numero(int de, int ate, long long valor) {
  std::string v = std::to_string(valor);
  v.insert(0, static_cast<std::size_t>(std::max(0, ate - de + 1 - static_cast<int>(v.size()))), '0');
  return Coloca(de, ate, v);
}

// Like the other maps returned by reference, this one is built by the lambda on the first call and
// then shared, so callers may keep the reference for the whole run. The wallet, agency, account
// and digit keep their remittance columns in the return.
const TMapaBanco400& MapaBradesco400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "237";
    m.nome = "BRADESCO";
    m.remessa.nossoNumero = {71, 81};
    m.remessa.seuNumero = {38, 62};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {22, 24};
    m.retorno.nossoNumero = {71, 81};
    m.retorno.seuNumero = {38, 62};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {296, 301};
    m.retorno.carteira = {22, 24};
    m.retorno.agencia = {25, 29};
    m.retorno.conta = {30, 36};
    m.retorno.contaDigito = {37, 37};
    m.retorno.motivos = {319, 328};
    return m;
  }();
  return mapa;
}

// Caixa keeps the modality and nosso número at the same columns both ways; its return details carry no
// agency or account where the reader looks, so those land on columns it does not read.
const TMapaBanco400& MapaCaixa400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "104";
    m.nome = "C ECON FEDERAL";
    // Replaces the default "06". RetornoDaRemessa400 compares the caller's occurrence with this
    // text, so for this bank "06" gives a detail with zeros for the amount paid and the credit
    // date, and "21" gives a paid one.
    m.liquidacao = "21";
    m.remessa.nossoNumero = {59, 73};
    m.remessa.seuNumero = {32, 56};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {57, 58};
    m.retorno.nossoNumero = {59, 73};
    m.retorno.seuNumero = {32, 56};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {294, 299};
    m.retorno.carteira = {57, 58};
    m.retorno.agencia = {18, 22};
    m.retorno.conta = {23, 29};
    m.retorno.contaDigito = {30, 30};
    m.retorno.motivos = {319, 328};
    return m;
  }();
  return mapa;
}

// Base of both CrediSIS maps, which copy it and change a few fields: a change to a column here
// reaches them wherever they do not set their own.
const TMapaBanco400& MapaBancoBrasil400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "001";
    m.nome = "BANCO DO BRASIL";
    m.tipoDetalhe = '7';
    m.remessa.nossoNumero = {71, 80};
    m.remessa.seuNumero = {39, 63};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {107, 108};
    m.retorno.nossoNumero = {71, 80};
    m.retorno.seuNumero = {39, 63};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {176, 181};
    m.retorno.carteira = {107, 108};
    m.retorno.agencia = {18, 22};
    m.retorno.conta = {23, 29};
    m.retorno.contaDigito = {30, 30};
    m.retorno.motivos = {319, 328};
    return m;
  }();
  return mapa;
}

const TMapaBanco400& MapaCecred400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "085";
    m.nome = "AILOS";
    m.tipoDetalhe = '7';
    m.tipoRetorno = '7';
    m.remessa.nossoNumero = {64, 80};
    m.remessa.seuNumero = {39, 63};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {107, 108};
    m.retorno.nossoNumero = {64, 80};
    m.retorno.seuNumero = {39, 63};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    // The amount paid and the reasons are away from the columns most of the other maps use,
    // 254-266 for the amount and 319-328 for the reasons.
    m.retorno.valorPago = {306, 318};
    m.retorno.dataCredito = {176, 181};
    m.retorno.carteira = {107, 108};
    m.retorno.agencia = {18, 22};
    m.retorno.conta = {23, 29};
    m.retorno.contaDigito = {30, 30};
    m.retorno.motivos = {87, 96};
    return m;
  }();
  return mapa;
}

const TMapaBanco400& MapaSicob400() {
  static const TMapaBanco400 mapa = [] {
    // A copy of Caixa's map, so the bank number, the name, the settlement "21" and the credit date
    // at 294-299 carry over unless set below.
    TMapaBanco400 m = MapaCaixa400();
    m.tipoDetalhe = '7';
    m.tipoRetorno = '7';
    m.remessa.nossoNumero = {63, 73};
    m.remessa.seuNumero = {38, 62};
    m.remessa.carteira = {107, 108};
    m.retorno.nossoNumero = {63, 73};
    // One column to the right of the remittance's 38-62, so the last column, 63, is also the first
    // of the nosso número. RetornoDaRemessa400 places the seu número first and the nosso número
    // after it, which leaves the latter whole.
    m.retorno.seuNumero = {39, 63};
    m.retorno.carteira = {107, 108};
    // A second place for the credit date, written besides the inherited 294-299: both carry the
    // date on a paid title and zeros on any other.
    m.retorno.dataCreditoLida = {176, 181};
    m.cabecalhoBeneficiario = "12345000123456000000";  // the tests' beneficiary, agency 1234-5, account 12345-6
    m.retorno.motivos = {87, 96};
    return m;
  }();
  return mapa;
}

// Goes back to type 1 details and moves the seu número to 38-62, because the eleven-digit number
// starts at 63 here and the base map's 39-63 would run into it.
const TMapaBanco400& MapaCredisis400Convenio6() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m = MapaBancoBrasil400();
    m.numero = "097";
    m.nome = "CREDISIS";
    m.tipoDetalhe = '1';
    m.remessa.nossoNumero = {63, 73};
    m.remessa.seuNumero = {38, 62};
    m.retorno.nossoNumero = {63, 73};
    m.retorno.seuNumero = {38, 62};
    m.retorno.motivos = {81, 90};
    return m;
  }();
  return mapa;
}

// Keeps the base map's columns and its type 7 remittance details; what differs is the bank's
// number and name, and that the return details are type 7 as well.
const TMapaBanco400& MapaCredisis400Convenio7() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m = MapaBancoBrasil400();
    m.numero = "097";
    m.nome = "CREDISIS";
    m.tipoRetorno = '7';
    return m;
  }();
  return mapa;
}

const TMapaBanco400& MapaItau400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "341";
    m.nome = "BANCO ITAU SA";
    m.remessa.nossoNumero = {63, 70};
    m.remessa.seuNumero = {38, 62};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    // The wallet is read at 84-86 in the remittance but written at 83-85 in the return, so the two
    // ranges must not be merged.
    m.remessa.carteira = {84, 86};
    m.retorno.nossoNumero = {63, 70};
    m.retorno.seuNumero = {38, 62};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {296, 301};
    m.retorno.carteira = {83, 85};
    // Columns Itaú's reader leaves alone.
    m.retorno.agencia = {18, 22};
    m.retorno.conta = {23, 29};
    m.retorno.contaDigito = {30, 30};
    m.retorno.motivos = {378, 387};
    return m;
  }();
  return mapa;
}

// The agency, account, digit and reasons are given columns even though the reader ignores them,
// because RetornoDaRemessa400 places those fields in each detail and columns left at 0 would make
// Coloca throw.
const TMapaBanco400& MapaFibra400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "224";
    m.nome = "FIBRA";
    m.remessa.nossoNumero = {63, 72};
    // One column in the remittance and three in the return: the single character lands at 83 and
    // blanks fill 84-85.
    m.remessa.carteira = {108, 108};
    m.retorno.nossoNumero = {63, 72};
    m.retorno.carteira = {83, 85};
    m.retorno.ocorrencia = {90, 91};
    m.retorno.dataCredito = {386, 391};
    // Columns the reader leaves alone.
    m.retorno.motivos = {381, 385};
    m.retorno.agencia = {300, 304};
    m.retorno.conta = {305, 311};
    m.retorno.contaDigito = {312, 312};
    return m;
  }();
  return mapa;
}

const TMapaBanco400& MapaIndustrialBrasil400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m = MapaFibra400();
    m.numero = "604";
    m.nome = "BCO INDUSTRIAL";
    m.retorno.ocorrencia = {109, 110};
    m.retorno.motivos = {378, 383};
    // Copied after the mapped fields, so the remittance's columns 2-37 replace the "02" and the
    // zeros that each detail first gets at 2-17.
    m.copiaDaRemessa = {2, 37};
    m.constantes = {{{108, 108}, "1"}};
    return m;
  }();
  return mapa;
}

const TMapaBanco400& MapaDaycoval400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "707";
    m.nome = "BANCO DAYCOVAL";
    m.remessa.nossoNumero = {63, 70};
    m.remessa.carteira = {108, 108};
    m.retorno.nossoNumero = {63, 70};
    m.retorno.motivos = {378, 385};
    // Columns the reader leaves alone.
    m.retorno.carteira = {18, 18};
    m.retorno.agencia = {19, 23};
    m.retorno.conta = {24, 30};
    m.retorno.contaDigito = {31, 31};
    m.retorno.dataCredito = {296, 301};
    // Written last in each detail, so these values win over anything placed at the same columns
    // before.
    m.constantes = {{{83, 85}, "121"}, {{108, 108}, "1"}};
    return m;
  }();
  return mapa;
}

// Takes the first line as the header and the last as the trailer, and turns the lines between them
// that have the map's detail type into return details. An empty remittance gives an empty return.
// The occurrence is copied as it is; it counts as paid when it equals the map's settlement code.
std::string RetornoDaRemessa400(std::string_view remessa, const TMapaBanco400& mapa, std::string_view ocorrencia,
                                qv::data::Date data) {
  const std::vector<std::string_view> linhas = Linhas(remessa);
  if (linhas.empty()) return {};
  const std::string_view header = linhas.front();
  const std::string dia = data.Formata(mapa.formatoData);
  // Zeros as wide as the date, so an unpaid title fills the same columns: "ddmmyy" gives "000000".
  const std::string semData(dia.size(), '0');
  std::string saida;
  TLinhaRetorno h(400);
  const std::string_view beneficiario =
      mapa.cabecalhoBeneficiario.empty() ? Col(header, {27, 46}) : std::string_view(mapa.cabecalhoBeneficiario);
  h.Coloca(1, 9, "02RETORNO").Coloca(10, 26, "01COBRANCA").Coloca(27, 46, beneficiario)
      .Coloca(47, 76, Col(header, {47, 76})).Coloca(77, 79, mapa.numero).Coloca(80, 94, mapa.nome)
      .Coloca(95, 94 + static_cast<int>(dia.size()), dia).Coloca(109, 113, "00001").Coloca(380, 385, dia).Numero(395, 400, 1);
  saida += h.Linha() + "\r\n";
  int sequencia = 1;
  const bool pago = ocorrencia == mapa.liquidacao;
  // Starts after the header and stops before the trailer, which makes both lines necessary in the
  // remittance: with only one detail and no trailer, that detail would be skipped.
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
    const std::string_view r = linhas[i];
    if (!r.starts_with(mapa.tipoDetalhe)) continue;
    const auto& c = mapa.retorno;
    // The order of the calls below matters where ranges meet, since a later value overwrites an
    // earlier one. The mapped fields go first, then the second credit date, the columns copied
    // from the remittance and last the constants.
    TLinhaRetorno d(400, ' ');
    d.Coloca(1, 1, std::string(1, mapa.tipoRetorno)).Coloca(2, 3, "02").Coloca(4, 17, "00000000000000")
        .Coloca(c.carteira.de, c.carteira.ate, Col(r, mapa.remessa.carteira))
        .Coloca(c.agencia.de, c.agencia.ate, Col(r, {25, 29}))
        .Coloca(c.conta.de, c.conta.ate, Col(r, {30, 36}))
        .Coloca(c.contaDigito.de, c.contaDigito.ate, Col(r, {37, 37}))
        .Coloca(c.seuNumero.de, c.seuNumero.ate, Col(r, mapa.remessa.seuNumero))
        .Coloca(c.nossoNumero.de, c.nossoNumero.ate, Col(r, mapa.remessa.nossoNumero))
        .Coloca(c.ocorrencia.de, c.ocorrencia.ate, ocorrencia)
        .Coloca(c.dataOcorrencia.de, c.dataOcorrencia.ate, dia)
        .Coloca(c.numeroDocumento.de, c.numeroDocumento.ate, Col(r, mapa.remessa.numeroDocumento))
        .Coloca(c.vencimento.de, c.vencimento.ate, Col(r, mapa.remessa.vencimento))
        .Coloca(c.valor.de, c.valor.ate, Col(r, mapa.remessa.valor))
        .Coloca(c.valorPago.de, c.valorPago.ate, pago ? Col(r, mapa.remessa.valor) : "0000000000000")
        .Coloca(c.dataCredito.de, c.dataCredito.ate, pago ? dia : semData)
        .Coloca(c.motivos.de, c.motivos.ate, "0000000000")
        .Numero(395, 400, ++sequencia);
    if (c.dataCreditoLida.de > 0) d.Coloca(c.dataCreditoLida.de, c.dataCreditoLida.ate, pago ? dia : semData);
    if (mapa.copiaDaRemessa.de > 0)
      d.Coloca(mapa.copiaDaRemessa.de, mapa.copiaDaRemessa.ate, Col(r, mapa.copiaDaRemessa));
    for (const auto& [colunas, valor] : mapa.constantes) d.Coloca(colunas.de, colunas.ate, valor);
    saida += d.Linha() + "\r\n";
  }
  TLinhaRetorno t(400);
  // The header is record 1 and each detail adds one before it is written, so the trailer's number
  // is also the count of lines: two details are numbered 2 and 3, and the trailer 4.
  t.Coloca(1, 4, "9201").Coloca(5, 7, mapa.numero).Numero(395, 400, ++sequencia);
  saida += t.Linha() + "\r\n";
  return saida;
}

// Returned by value so that another map can start from it and change its own copy. Segments P and
// T share the columns of the nosso número and the wallet, but the later fields move: the amount is
// at 86-100 in P and at 82-96 in T.
TMapaBanco240 MapaFebraban240() {
  TMapaBanco240 m;
  m.p.nossoNumero = {38, 57};
  m.p.carteira = {58, 58};
  m.p.numeroDocumento = {63, 77};
  m.p.vencimento = {78, 85};
  m.p.valor = {86, 100};
  m.p.seuNumero = {196, 220};
  m.t.nossoNumero = {38, 57};
  m.t.carteira = {58, 58};
  m.t.numeroDocumento = {59, 73};
  m.t.vencimento = {74, 81};
  m.t.valor = {82, 96};
  m.t.seuNumero = {106, 130};
  return m;
}

const TMapaBanco240& MapaAmazonia240() {
  static const TMapaBanco240 mapa = MapaFebraban240();
  return mapa;
}

const TMapaBanco240& MapaBancoBrasilSicoob240() {
  static const TMapaBanco240 mapa = [] {
    TMapaBanco240 m;
    m.dataArquivo = {189, 196};
    m.documentoLote = {136, 149};
    m.documento = "11222333000181";
    // Seventeen columns in segment P against twenty in T, so the number returns from column 38
    // with three blanks after it.
    m.p.nossoNumero = {41, 57};
    // Stands in for the segment P's wallet, whose columns stay unset in this map and would read as
    // empty.
    m.carteira = "17";
    // The remittance carries the seu número in the document's field and the document in the company's.
    m.p.numeroDocumento = {63, 77};
    m.p.vencimento = {78, 85};
    m.p.valor = {86, 100};
    m.p.seuNumero = {196, 220};
    m.t.nossoNumero = {38, 57};
    m.t.carteira = {58, 59};
    m.t.numeroDocumento = {60, 74};
    m.t.vencimento = {75, 82};
    // One column after FEBRABAN's amount, so a return in this layout needs {83, 97} as `valorT` in
    // RetornoInteiro; the default {82, 96} would sum a shifted field.
    m.t.valor = {83, 97};
    m.t.seuNumero = {106, 130};
    return m;
  }();
  return mapa;
}

// The return has one batch, numbered 0001, whatever batches the remittance has. Each segment P
// gives one T and one U; the remittance's other records are passed over. An empty remittance gives
// an empty text.
std::string RetornoDaRemessa240(std::string_view remessa, const TMapaBanco240& mapa, std::string_view ocorrencia,
                                qv::data::Date data) {
  const std::vector<std::string_view> linhas = Linhas(remessa);
  if (linhas.empty()) return {};
  const std::string_view header = linhas.front();
  const std::string banco(Col(header, {1, 3}));
  const std::string dia = data.Formata("ddmmyyyy");
  const bool pago = ocorrencia == mapa.liquidacao;
  TLinhaRetorno h(240);
  // The header starts as a copy of the remittance's, so the beneficiary's data come back
  // unchanged; then column 143 marks the file as a return and the date goes over the copied one.
  h.Coloca(1, 240, header).Coloca(143, 143, "2").Coloca(mapa.dataArquivo.de, mapa.dataArquivo.ate, dia);
  std::string saida = h.Linha() + "\r\n";
  TLinhaRetorno lote(240);
  lote.Coloca(1, 3, banco).Coloca(4, 7, "0001").Coloca(8, 8, "1").Coloca(9, 9, "T");
  if (mapa.documentoLote.de > 0) lote.Coloca(mapa.documentoLote.de, mapa.documentoLote.ate, mapa.documento);
  saida += lote.Linha() + "\r\n";
  int registro = 0;
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
    const std::string_view p = linhas[i];
    if (Col(p, {8, 8}) != "3" || Col(p, {14, 14}) != "P") continue;
    // Captures `registro` by reference and adds one on each call, so T must be made before U for
    // the pair to be numbered 1 and 2, the next 3 and 4.
    const auto detalhe = [&](const char* segmento) {
      TLinhaRetorno d(240);
      d.Coloca(1, 3, banco).Coloca(4, 7, "0001").Coloca(8, 8, "3").Numero(9, 13, ++registro)
          .Coloca(14, 14, segmento).Coloca(16, 17, ocorrencia);
      return d;
    };
    const auto& c = mapa.t;
    TLinhaRetorno t = detalhe("T");
    t.Coloca(c.nossoNumero.de, c.nossoNumero.ate, Col(p, mapa.p.nossoNumero))
        .Coloca(c.carteira.de, c.carteira.ate, mapa.carteira.empty() ? Col(p, mapa.p.carteira) : mapa.carteira)
        .Coloca(c.numeroDocumento.de, c.numeroDocumento.ate, Col(p, mapa.p.numeroDocumento))
        .Coloca(c.vencimento.de, c.vencimento.ate, Col(p, mapa.p.vencimento))
        .Coloca(c.valor.de, c.valor.ate, Col(p, mapa.p.valor))
        .Coloca(c.seuNumero.de, c.seuNumero.ate, Col(p, mapa.p.seuNumero));
    TLinhaRetorno u = detalhe("U");
    // The same text fills the amount paid and the net amount; an unpaid title has zeros in both.
    const std::string_view valor = pago ? Col(p, mapa.p.valor) : std::string_view("000000000000000");
    u.Coloca(mapa.u.valorPago.de, mapa.u.valorPago.ate, valor)
        .Coloca(mapa.u.valorLiquido.de, mapa.u.valorLiquido.ate, valor)
        .Coloca(mapa.u.dataOcorrencia.de, mapa.u.dataOcorrencia.ate, dia)
        .Coloca(mapa.u.dataCredito.de, mapa.u.dataCredito.ate, pago ? dia : "00000000");
    saida += t.Linha() + "\r\n" + u.Linha() + "\r\n";
  }
  TLinhaRetorno fimLote(240);
  // The batch count takes in its own header and trailer, and the file count below also the file's
  // two. Three segments P give six details, so 8 for the batch and 10 for the file.
  fimLote.Coloca(1, 3, banco).Coloca(4, 7, "0001").Coloca(8, 8, "5").Numero(18, 23, registro + 2);
  TLinhaRetorno fim(240);
  fim.Coloca(1, 3, banco).Coloca(4, 7, "9999").Coloca(8, 8, "9").Numero(18, 23, 1).Numero(24, 29, registro + 4);
  saida += fimLote.Linha() + "\r\n" + fim.Linha() + "\r\n";
  return saida;
}

namespace {

// Writes a number into a finished line by rebuilding it at its present width. The line must
// already reach the columns, or it would grow or Coloca would throw.
std::string Poe(std::string linha, int de, int ate, long long valor) {
  TLinhaRetorno l(static_cast<int>(linha.size()));
  l.Coloca(1, static_cast<int>(linha.size()), linha).Numero(de, ate, valor);
  return l.Linha();
}

// Reads an amount field as a whole number, skipping blanks; any other character that is not a
// digit makes the whole field count as 0. "0000000012345" gives 12345.
long long Digitos(std::string_view s) {
  long long n = 0;
  for (const char c : s) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A copy rather than a view, so the result stays valid when the line it came from is changed.
std::string Em(const std::string& l, int de, int ate) { return std::string(Col(l, {de, ate})); }

// One total of the trailer: the columns of a count, those of a sum, and the occurrences that feed
// them. A `valorDe` of 0 means the total has no sum.
struct TotalBradesco {
  int de, ate, valorDe, valorAte;
  std::vector<std::string> ocorrencias;
};

// Needs at least one line. A lone line is taken as the header even if it starts with 9, so it gets
// a trailer of its own.
std::vector<std::string> Inteiro400(std::vector<std::string> ls) {
  if (ls.size() == 1 || ls.back().empty() || ls.back()[0] != '9') ls.push_back("9" + std::string(399, ' '));
  std::vector<std::string> r;
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (i == 0 || i + 1 == ls.size() || ls[i][0] != '9') r.push_back(ls[i]);
  std::string t = r.back();
  if (Em(r.front(), 77, 79) == "237") {
    const TotalBradesco totais[] = {{58, 62, 63, 74, {"02"}}, {87, 91, 0, 0, {"06"}},   {104, 108, 0, 0, {"09", "10"}},
                                    {121, 125, 0, 0, {"13"}}, {138, 142, 0, 0, {"14"}}, {155, 159, 0, 0, {"12"}},
                                    {172, 176, 0, 0, {"19"}}};
    for (const auto& tot : totais) {
      long long n = 0, v = 0;
      for (std::size_t i = 1; i + 1 < r.size(); ++i) {
        // Counts type 1 details alone, by the occurrence at 109-110. Two "02" entries with 10000
        // and 2550 in their amount fields give "00002" at 58-62 and "000000012550" at 63-74.
        if (r[i][0] != '1') continue;
        if (std::find(tot.ocorrencias.begin(), tot.ocorrencias.end(), Em(r[i], 109, 110)) == tot.ocorrencias.end())
          continue;
        ++n;
        v += Digitos(Em(r[i], 153, 165));
      }
      t = Poe(t, tot.de, tot.ate, n);
      if (tot.valorDe) t = Poe(t, tot.valorDe, tot.valorAte, v);
    }
  }
  // The trailer is the last record, so its sequence number equals the number of lines.
  r.back() = Poe(t, 395, 400, static_cast<long long>(r.size()));
  return r;
}

// Works in two passes: the first puts a header and a trailer around each batch, the second counts
// on that structure to fill in the totals. `ls` must not be empty.
std::vector<std::string> Inteiro240(std::vector<std::string> ls, TColunas valorT) {
  // This reference must not be used after the push_back below, which may move the lines; the bank
  // number is copied out before that.
  std::string& h = ls.front();
  if (Em(h, 4, 8) == "     ")
    h.replace(3, 5, "00000");
  else if (Em(h, 8, 8) == " ")
    h[7] = '0';
  const std::string banco = h.substr(0, 3);
  const std::string loteAbre = banco + "00011R01" + std::string(229, ' ');
  const std::string loteFecha = banco + "00015" + std::string(232, ' ');
  if (ls.size() == 1)
    ls.push_back(banco + "99999" + std::string(232, ' '));
  else if (Em(ls.back(), 8, 8) != "9")
    ls.back() = banco + "99999" + std::string(232, ' ');
  std::vector<std::string> r{ls.front()};
  bool aberto = false;
  for (std::size_t i = 1; i + 1 < ls.size(); ++i) {
    std::string l = ls[i];
    // A file trailer in the middle of the text becomes a batch trailer, so lines after it open a
    // new batch.
    if (Em(l, 8, 8) == "9") l.replace(3, 5, "00015");
    const std::string tipo = Em(l, 8, 8);
    if (tipo == "1") {
      if (aberto) r.push_back(loteFecha);
      aberto = true;
    } else if (!aberto) {
      // Records outside a batch get a header in front. If the record is itself a batch trailer,
      // the batch ends with it at once, so `aberto` stays false.
      r.push_back(loteAbre);
      aberto = tipo != "5";
    } else if (tipo == "5") {
      aberto = false;
    }
    r.push_back(l);
  }
  if (aberto) r.push_back(loteFecha);
  int lotes = 0;
  for (std::size_t i = 1; i < r.size(); ++i) {
    if (Em(r[i], 8, 8) != "1") continue;
    if (Em(r[i], 10, 11) == "  ") r[i].replace(9, 2, "01");
    // The search for the batch trailer has no bound of its own: it ends because the first pass
    // closes each batch it opens, the last one included.
    std::size_t j = i;
    while (Em(r[j], 8, 8) != "5") ++j;
    // Both ends count: a header, T, U and trailer make 4.
    r[j] = Poe(r[j], 18, 23, static_cast<long long>(j - i + 1));
    if (Em(r[i], 10, 11) == "01") {
      long long n = 0, v = 0;
      for (std::size_t k = i + 1; k < j; ++k)
        if (Em(r[k], 8, 8) == "3" && Em(r[k], 14, 14) == "T") {
          ++n;
          v += Digitos(Col(r[k], valorT));
        }
      r[j] = Poe(Poe(r[j], 24, 29, n), 30, 46, v);
    }
    ++lotes;
    i = j;
  }
  std::string fim = ls.back();
  // The file trailer is not in `r` yet, hence the 1 added: a file header and a batch of four
  // records give 6.
  fim = Poe(Poe(fim, 18, 23, lotes), 24, 29, static_cast<long long>(r.size()) + 1);
  r.push_back(fim);
  return r;
}

}  // namespace

// An empty text comes back as it is. One CR LF anywhere makes CR LF the separator for the whole
// text; otherwise it is LF.
std::string RetornoInteiro(std::string_view retorno, TColunas valorT) {
  const bool crlf = retorno.find("\r\n") != std::string_view::npos;
  const std::string_view fim = crlf ? "\r\n" : "\n";
  std::vector<std::string> ls;
  std::string_view resto = retorno;
  bool quebraNoFim = false;
  while (!resto.empty()) {
    const std::size_t k = resto.find(fim);
    ls.emplace_back(resto.substr(0, k));
    if (k == std::string_view::npos) break;
    resto.remove_prefix(k + fim.size());
    // Stays true only if the last break found used up the text, so the result ends with a line
    // break exactly when the input did.
    quebraNoFim = resto.empty();
  }
  if (ls.empty()) return std::string(retorno);
  // A first line of any width other than 400 is handled as CNAB 240, so the header must have its
  // full width.
  ls = ls.front().size() == 400 ? Inteiro400(std::move(ls)) : Inteiro240(std::move(ls), valorT);
  std::string saida;
  for (std::size_t i = 0; i < ls.size(); ++i)
    saida += ls[i] + (i + 1 < ls.size() || quebraNoFim ? std::string(fim) : "");
  return saida;
}

}  // namespace qv::boleto::teste
