/*
 * Turns the billing model into fixed-width lines and such lines back into the model. On the way
 * out, GravarArquivo has GerarCabecalho and GerarDocCob build each record with a Linha, collects
 * the lines in Conteudo and hands them to txt_ once all are built. On the way in, LerArquivo loads
 * the lines and LerLinhas walks them with a Leitor, one record at a time. Versao picks the widths
 * and record codes in both directions and must be set beforehand. The widths listed in the writing
 * and the columns listed in the reading describe the same layout, so a change to one needs the
 * matching change to the other.
 */
#include "engines/doccob/EDICobranca.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>

#include "engines/core/DFeConversao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace ediCobranca {

namespace {

// Must stay above the messages that append it: strings of one source file are built in the order
// they are defined.
const std::string kObrigatorio = "\rÉ Obrigatório o preenchimento deste registro.";
const std::string kSemIdentificacao = "Nenhum Registro de Identificação informado...," + kObrigatorio;
const std::string kSemTransportadora = "Nenhum Registro de Transportadora informado...," + kObrigatorio;
const std::string kSemCobranca = "Nenhum Registro de Docto. de Cobrança não informado...," + kObrigatorio;
const std::string kSemConhecimentos = "Nenhum Registro de Conhecimentos informado...," + kObrigatorio;
const std::string kSemTotal = "Nenhum Registro Totalizador da Cobrança não informado...," + kObrigatorio;

// The number of an enumerator is its position in the table, so valores is simply 0 to N-1.
// tpaComplementar is 1 and gives kAcao[1], "C". Each table must therefore keep the order in which
// its enumeration is declared.
template <class E, std::size_t N>
std::string ParaCodigo(E t, const std::array<std::string_view, N>& codigos) {
  std::array<int, N> valores{};
  for (std::size_t i = 0; i < N; ++i) valores[i] = static_cast<int>(i);
  return dfeConversao::EnumeradoToStr(static_cast<int>(t), std::span<const std::string_view>(codigos),
                                      std::span<const int>(valores));
}
// The reverse of ParaCodigo over the same positions: "CAR" is at index 1 and becomes tcCarteira.
// The ok flag is not passed on, so a caller cannot tell an unknown code from the first one.
template <class E, std::size_t N>
E DeCodigo(const std::string& s, const std::array<std::string_view, N>& codigos) {
  std::array<int, N> valores{};
  for (std::size_t i = 0; i < N; ++i) valores[i] = static_cast<int>(i);
  bool ok = false;
  return static_cast<E>(dfeConversao::StrToEnumerado(ok, s, std::span<const std::string_view>(codigos),
                                                     std::span<const int>(valores)));
}

constexpr std::array<std::string_view, 2> kSimNao{"S", "N"};
constexpr std::array<std::string_view, 3> kAcao{"I", "C", "E"};
constexpr std::array<std::string_view, 2> kCobranca{"BCO", "CAR"};
constexpr std::array<std::string_view, 2> kDocCobranca{"0", "1"};

// Pads to at least two digits and cuts nothing: 4 gives "04", 12 stays "12".
std::string Dois(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The digits of an amount with d implied decimals (half away from zero from its four).
std::string DigitosValor(Currency v, int d) {
  // passo is what separates the four stored decimals from the d wanted, 100 for d = 2. Thus 12.345
  // is held as 123450, rounds to 123500 and yields "1235". The sign is dropped, which is why V
  // refuses negatives before calling.
  std::int64_t passo = 1;
  for (int i = d; i < 4; ++i) passo *= 10;
  const std::int64_t raw = v.Arredonda(d).Raw();
  return std::to_string((raw < 0 ? -raw : raw) / passo);
}

// One line being built: the fields in order, each refusing a number that would be cut or is negative,
// the message naming the record it belongs to.
class Linha {
 public:
  // registro serves the error messages only; idRegistro opens the line as given, with no width
  // applied, and so decides where the next field starts. The txt object is held by reference and
  // must outlive the Linha.
  Linha(const qv::text::TTXTClass& txt, std::string registro, std::string idRegistro)
      : txt_(txt), registro_(std::move(registro)), s_(std::move(idRegistro)) {}

  Linha& A(const std::string& v, int n) {
    s_ += txt_.RFill(v, n);
    return *this;
  }
  // A number kept as text (a document number, a CNPJ's digits).
  Linha& N(const std::string& v, int n, std::string_view campo) {
    // The length is tested before filling, so a number that is too long raises an error instead of
    // losing digits.
    if (static_cast<int>(v.size()) > n) Recusa(campo, v, "não cabe em " + std::to_string(n) + " posições");
    s_ += txt_.LFill(std::string_view(v), n);
    return *this;
  }
  // Punctuation goes first, so "11.222.333/0001-81" is measured as its 14 digits rather than as 18
  // characters.
  Linha& Cnpj(const std::string& v, std::string_view campo) { return N(qv::text::SoDigitos(v), 14, campo); }
  Linha& I(std::int64_t v, int n, std::string_view campo) {
    // A minus sign would otherwise take up a column and pass the length test in N.
    if (v < 0) Recusa(campo, std::to_string(v), "não pode ser negativo");
    return N(std::to_string(v), n, campo);
  }
  // Takes i + d columns with no decimal separator. The length is measured after rounding: with i =
  // 2 and d = 2, 99.995 becomes 100.00, whose "10000" needs five columns and is refused. The sign
  // is tested before rounding, so -0.004 is refused too, although it would round to zero.
  Linha& V(Currency v, int i, int d, std::string_view campo) {
    if (v < 0) Recusa(campo, v.Formata(d), "não pode ser negativo");
    const std::string digitos = DigitosValor(v, d);
    if (static_cast<int>(digitos.size()) > i + d)
      Recusa(campo, v.Formata(d), "não cabe em " + std::to_string(i + d) + " posições");
    s_ += txt_.LFill(std::string_view(digitos), i + d);
    return *this;
  }
  // The double goes through Currency first, so it is held to four decimals before V rounds it to d
  // and applies the same refusals.
  Linha& F(double v, int i, int d, std::string_view campo) {
    return V(Currency::FromDouble(v), i, d, campo);
  }
  Linha& D8(Date d) {
    s_ += d.Formata("ddmmyyyy");
    return *this;
  }
  // The century is lost here; Leitor::Data works it out again from the current year.
  Linha& D6(Date d) {
    s_ += d.Formata("ddmmyy");
    return *this;
  }
  // Hours and minutes only: seconds do not survive a write and a read.
  Linha& H(Time t) {
    s_ += Dois(t.Hora()) + Dois(t.Minuto());
    return *this;
  }
  // seVazio stands in for the empty code that the conversions give for a value outside their
  // table. Callers that pass no replacement get a field filled from empty text.
  Linha& Codigo(const std::string& codigo, int n, const std::string& seVazio = {}) {
    return A(codigo.empty() ? seVazio : codigo, n);
  }
  // Appends without filling or measuring, so the caller must pass exactly the width of the field;
  // it is used for the one-letter S or N.
  Linha& Texto(const std::string& v) {
    s_ += v;
    return *this;
  }
  const std::string& Str() const { return s_; }

 private:
  // Ends the building of the line by exception. The line has not reached Conteudo yet, and
  // GravarArquivo has not touched the file.
  [[noreturn]] void Recusa(std::string_view campo, const std::string& valor, const std::string& motivo) const {
    throw EEDICobranca(registro_ + ": o valor " + valor + " do campo \"" + std::string(campo) + "\" " + motivo + ".");
  }

  const qv::text::TTXTClass& txt_;
  std::string registro_;
  std::string s_;
};

// ---- Reading -------------------------------------------------------------------------------------------

// The lines of the file in Windows-1252, so that a column is a byte.
class Leitor {
 public:
  explicit Leitor(const std::vector<std::string>& linhas) {
    // In UTF-8 an accented letter takes two bytes or more and would push each later column of its
    // line to the right.
    for (const auto& l : linhas) linhas_.push_back(qv::text::Utf8ParaWindows1252(l));
  }
  bool Resta() const { return atual_ < linhas_.size(); }
  // The current line; a file that ends where a line is expected is incomplete.
  const std::string& Atual() const {
    // atual_ counts from zero while the message counts lines from one.
    if (!Resta())
      throw EEDICobranca("Erro: arquivo incompleto: falta a linha " + std::to_string(atual_ + 1) + ".");
    return linhas_[atual_];
  }
  // Goes through Atual, so it throws at the end of the file instead of answering false. The record
  // loops lean on this: a file that stops in the middle of a group is reported as incomplete.
  bool Comeca(std::string_view codigo) const { return Atual().starts_with(codigo); }
  void Avanca() { ++atual_; }

  // Columns count from 1. A line shorter than the layout is accepted: a field past its end is
  // empty, and one that straddles the end returns what is there.
  std::string A(int coluna, int n) const {
    const std::string& l = Atual();
    const auto ini = static_cast<std::size_t>(coluna - 1);
    if (ini >= l.size()) return {};
    return qv::text::Windows1252ParaUtf8(l.substr(ini, static_cast<std::size_t>(n)));
  }
  std::int64_t I(int coluna, int n) const {
    const std::string v = A(coluna, n);
    const auto lido = qv::text::LeDigitos<std::int64_t>(v);
    // Text that LeDigitos does not accept is an error, not a zero.
    if (!lido) Invalido(coluna, v);
    return *lido;
  }
  Currency V(int coluna, int i, int d) const {
    const std::string v = A(coluna, i + d);
    const auto lido = qv::text::LeDigitos<std::int64_t>(v);
    // The full width is required because the decimals are implied: an amount cut short by the end
    // of the line would be read as a smaller one.
    if (static_cast<int>(v.size()) != i + d || !lido) Invalido(coluna, v);
    // Scales the digits to four decimals: with d = 2, "000000000012345" is 12345, is multiplied by
    // ten twice to 1234500, and stands for 123.45. The multiplication is checked, so a field too
    // wide for 64 bits is refused instead of wrapping.
    std::int64_t raw = *lido;
    // Currency holds four places: a field of more digits than it can scale is no amount.
    for (int k = d; k < 4; ++k)
      if (const auto r = qv::text::ProdutoExato<std::int64_t>(raw, 10)) raw = *r;
      else Invalido(coluna, v);
    for (int k = 4; k < d; ++k) raw /= 10;
    return Currency::FromRaw(raw);
  }
  double F(int coluna, int i, int d) const { return V(coluna, i, d).ToDouble(); }
  // Accepts eight digits with a full year, or fewer with a short one. A field without digits gives
  // today's date, whereas one filled with zeros has day 0 and is refused.
  Date Data(int coluna, int n) const {
    const std::string digitos = qv::text::SoDigitos(A(coluna, n));
    if (digitos.empty()) return Date::Hoje();
    // The cuts below need this: substr(2, 2) throws out_of_range on a single digit, and the year
    // needs at least one digit after day and month.
    if (digitos.size() < 5) Invalido(coluna, digitos);
    const int dia = qv::text::LeInteiro<int>(digitos.substr(0, 2)).value_or(0);
    const int mes = qv::text::LeInteiro<int>(digitos.substr(2, 2)).value_or(0);
    int ano;
    if (digitos.size() > 7) {
      ano = qv::text::LeInteiro<int>(digitos.substr(4, 4)).value_or(0);
    } else {
      ano = qv::text::LeInteiro<int>(digitos.substr(4, 2)).value_or(0);
      // The hundred years that begin fifty before the current year.
      const int inicio = Date::Hoje().Ano() - 50;
      // With 2024 as the current year, inicio is 1974 and the century 1900. 80 gives 1980 and
      // stays; 24 gives 1924, falls before 1974 and becomes 2024; 73 becomes 2073, the last year
      // of the span.
      ano += inicio / 100 * 100;
      if (ano < inicio) ano += 100;
    }
    if (!Date::Valida(ano, mes, dia)) Invalido(coluna, digitos);
    return Date(ano, mes, dia);
  }
  // A field without digits gives the current time, and one of two digits or fewer is taken as the
  // hour alone. "2360" is refused for its minute 60.
  Time Hora(int coluna, int n) const {
    const std::string digitos = qv::text::SoDigitos(A(coluna, n));
    if (digitos.empty()) return Time::Agora();
    const int h = qv::text::LeInteiro<int>(digitos.substr(0, 2)).value_or(0);
    const int m = digitos.size() > 2 ? qv::text::LeInteiro<int>(digitos.substr(2, 2)).value_or(0) : 0;
    if (h > 23 || m > 59) Invalido(coluna, digitos);
    return Time(h, m);
  }

 private:
  [[noreturn]] void Invalido(int coluna, const std::string& v) const {
    throw EEDICobranca("Erro: valor \"" + v + "\" inválido na coluna " + std::to_string(coluna) + " da linha " +
                       std::to_string(atual_ + 1) + ".");
  }

  std::vector<std::string> linhas_;
  // Zero-based index of the current line; only Avanca moves it, so the field methods may be called
  // in any order within a record.
  std::size_t atual_ = 0;
};

// The codes that open each kind of record in one layout; LerLinhas picks one set and compares the
// line starts with it.
struct Codigos {
  std::string_view grupo, transportadora, cobranca, impostos, conhecimento, nota, total;
};
constexpr Codigos kCodigos3{"350", "351", "352", "", "353", "354", "355"};
constexpr Codigos kCodigos5{"550", "551", "552", "553", "555", "556", "559"};

}  // namespace

std::string SimNaoToStr(tediSimNao t) { return ParaCodigo(t, kSimNao); }
tediSimNao StrToSimNao(const std::string& s) { return DeCodigo<tediSimNao>(s, kSimNao); }
std::string AcaoToStr(tpAcao t) { return ParaCodigo(t, kAcao); }
tpAcao StrToAcao(const std::string& s) { return DeCodigo<tpAcao>(s, kAcao); }
std::string CobrancaToStr(tpCobranca t) { return ParaCodigo(t, kCobranca); }
tpCobranca StrToCobranca(const std::string& s) { return DeCodigo<tpCobranca>(s, kCobranca); }
std::string DocCobrancaToStr(tpDocCobranca t) { return ParaCodigo(t, kDocCobranca); }
tpDocCobranca StrToDocCobranca(const std::string& s) { return DeCodigo<tpDocCobranca>(s, kDocCobranca); }

// ---- Writing -------------------------------------------------------------------------------------------

void TEDICobranca::GerarCabecalho() {
  auto& c = Cabecalho;
  const bool v50 = Versao == tveEdi::ve50;
  const std::string diaMes = Dois(c.Data.Dia()) + Dois(c.Data.Mes());
  // A missing Id is built and kept in the model, so a later save reuses it even if date, time or
  // Sequencia have changed. In the 3.x layouts 10 April, 10:30, sequence 1 gives "COB100410301",
  // just the 12 columns of the field.
  if (c.Id.empty()) {
    c.Id = v50 ? "COB50" + diaMes + txt_.LFill(c.Sequencia, 3)
               : "COB" + diaMes + Dois(c.Hora.Hora()) + Dois(c.Hora.Minuto()) + std::to_string(c.Sequencia);
  }
  Linha l(txt_, "Cabeçalho", c.IdRegistro);
  // With a three-character IdRegistro the fields before the filler take 95 columns; 185 more make
  // 280 and 75 more make 170. Each record's filler is sized this way, so widening a field means
  // shrinking the filler by as much.
  l.A(c.Remetente, 35).A(c.Destinatario, 35).D6(c.Data).H(c.Hora).A(c.Id, 12).A(c.Filler, v50 ? 185 : 75);
  Conteudo.push_back(l.Str());
}

// Writes one group in the order LerLinhas expects: document, carrier, each billing document with
// its taxes, CT-es and notes, then the total. An empty IdRegistro marks a required record as
// absent and stops the writing.
void TEDICobranca::GerarDocCob(TDocCob& doc) {
  const auto& cab = Cabecalho;
  const bool v50 = Versao == tveEdi::ve50;
  if (doc.IdRegistro.empty()) throw EEDICobranca(kSemIdentificacao);
  // Filled in the model as well, from the header's date, time and sequence and not from the group:
  // two groups without IdDocto get the same one.
  if (doc.IdDocto.empty()) {
    const std::string diaMes = Dois(cab.Data.Dia()) + Dois(cab.Data.Mes());
    doc.IdDocto = v50 ? "COBRA50" + diaMes + txt_.LFill(cab.Sequencia, 3)
                      : "COBRA" + diaMes + Dois(cab.Hora.Hora()) + Dois(cab.Hora.Minuto()) +
                            std::to_string(cab.Sequencia);
  }
  Conteudo.push_back(Linha(txt_, "Cobrança", doc.IdRegistro).A(doc.IdDocto, 14).A(doc.Filler, v50 ? 263 : 153).Str());

  const auto& t = doc.Transportadora;
  if (t.IdRegistro.empty()) throw EEDICobranca(kSemTransportadora);
  Conteudo.push_back(Linha(txt_, "Transportadora", t.IdRegistro)
                         .Cnpj(t.CNPJ, "CNPJ da transportadora")
                         .A(t.Razao, v50 ? 50 : 40)
                         .A(t.Filler, v50 ? 213 : 113)
                         .Str());

  if (t.DoctoCobranca.Count() == 0) throw EEDICobranca(kSemCobranca);
  for (int i = 0; i < t.DoctoCobranca.Count(); ++i) {
    const TCobranca& c = *t.DoctoCobranca.Items(i);
    Linha l(txt_, "Documento de cobrança " + c.NumeroDocto, c.IdRegistro);
    l.A(c.EmissorDocto, 10)
        .Codigo(DocCobrancaToStr(c.TipoDocto), 1, "0")
        .A(c.SerieDocto, 3)
        .N(c.NumeroDocto, 10, "Número do documento")
        .D8(c.dtFatura)
        .D8(c.dtVencimento)
        .V(c.vDocto, 13, 2, "Valor do documento")
        .Codigo(CobrancaToStr(c.TipoCobranca), 3);
    // The layouts part here: 5.0 has a four-column penalty where 3.x has a 15-column ICMS amount,
    // so the fields that follow start 11 columns apart. In 5.0 the ICMS goes to the tax record
    // instead.
    if (v50)
      l.F(c.pMulta, 2, 2, "Percentual de multa");
    else
      l.V(c.vICMS, 13, 2, "Valor do ICMS");
    l.V(c.vJurosDiario, 13, 2, "Juros por dia de atraso").D8(c.dtLimetePag).V(c.vDescto, 13, 2, "Valor do desconto");
    if (v50) l.I(c.cBanco, 5, "Código do banco");
    l.A(c.xBanco, v50 ? 30 : 35)
        .I(c.nAgencia, 4, "Agência")
        .A(c.dvAgencia, 1)
        .I(c.nConta, 10, "Conta")
        .A(c.dvConta, 2)
        .Codigo(AcaoToStr(c.Acao), 1, "I");
    if (v50) {
      l.I(c.idPreFatura, 10, "Identificação da pré-fatura")
          .A(c.idComplFatura, 20)
          .A(c.CFOP, 5)
          .I(c.cNFe, 9, "Número da NF-e")
          .A(c.chNFe, 45)
          .A(c.xProtocoloNFe, 15);
    }
    l.A(c.Filler, v50 ? 20 : 3);
    Conteudo.push_back(l.Str());

    // The tax record is optional, and its IdRegistro alone decides: amounts filled in without it
    // are not written.
    if (v50 && !c.Impostos.IdRegistro.empty()) {
      const auto& im = c.Impostos;
      Conteudo.push_back(Linha(txt_, "Impostos do documento " + c.NumeroDocto, im.IdRegistro)
                             .V(im.vIcms, 13, 2, "Valor do ICMS")
                             .V(im.pAliqIcms, 3, 2, "Alíquota do ICMS")
                             .V(im.vBCIcms, 13, 2, "Base do ICMS")
                             .V(im.vISS, 13, 2, "Valor do ISS")
                             .V(im.pAliqISS, 3, 2, "Alíquota do ISS")
                             .V(im.vIcmsST, 13, 2, "Valor do ICMS ST")
                             .V(im.vBCIcmsST, 13, 2, "Base do ICMS ST")
                             .V(im.pAliqIcmsST, 3, 2, "Alíquota do ICMS ST")
                             .V(im.vBcISS, 13, 2, "Base do ISS")
                             .V(im.vIR, 13, 2, "Valor do IR")
                             .A(im.Filler, 157)
                             .Str());
    }

    // At least one CT-e is required per billing document, a rule LerLinhas enforces as well.
    if (c.Conhectos.Count() == 0) throw EEDICobranca(kSemConhecimentos);
    for (int k = 0; k < c.Conhectos.Count(); ++k) {
      const TConhecimentos& ct = *c.Conhectos.Items(k);
      Linha lc(txt_, "CT-e " + ct.nCTe, ct.IdRegistro);
      lc.A(ct.EmissorCTe, 10)
          .A(ct.SerieCTe, 5)
          .A(ct.nCTe, 12)
          .V(ct.vFrete, 13, 2, "Valor do frete")
          .D8(ct.dtEmissao)
          .Cnpj(ct.CNPJRemetente, "CNPJ do remetente")
          .Cnpj(ct.CNPJDestinatario, "CNPJ do destinatário")
          .Cnpj(ct.CNPJEmissorCTe, "CNPJ do emissor do CT-e");
      if (v50) {
        lc.A(ct.UFEmbarcador, 2)
            .A(ct.UFEmissorCTe, 2)
            .A(ct.UFDestinatario, 2)
            .A(ct.ContaRazao, 10)
            .A(ct.cIVA, 2)
            .A(ct.Romaneio, 20)
            .A(ct.NumeroSAP1, 20)
            .A(ct.NumeroSAP2, 20)
            .A(ct.NumeroSAP3, 20)
            .Texto(SimNaoToStr(ct.CTDevolucao));
      }
      lc.A(ct.Filler, v50 ? 86 : 75);
      Conteudo.push_back(lc.Str());
    }

    // Notes are optional, unlike the CT-es: an empty list writes no line.
    for (int k = 0; k < c.NotasFiscais.Count(); ++k) {
      const TNFCT& nf = *c.NotasFiscais.Items(k);
      Linha ln(txt_, "Nota " + nf.xNumero, nf.IdRegistro);
      ln.A(nf.xSerie, 3)
          .N(nf.xNumero, v50 ? 9 : 8, "Número da nota")
          .D8(nf.dtEmissao)
          .F(nf.qPesoNF, 5, 2, "Peso da nota")
          .V(nf.vNF, 13, 2, "Valor da nota")
          .Cnpj(nf.CNPJEmissor, "CNPJ do emissor da nota");
      if (v50) {
        ln.A(nf.Romaneio, 20)
            .A(nf.NumeroSAP1, 20)
            .A(nf.NumeroSAP2, 20)
            .A(nf.NumeroSAP3, 20)
            .Texto(SimNaoToStr(nf.Devolucao));
      }
      ln.A(nf.Filler, v50 ? 140 : 112);
      Conteudo.push_back(ln.Str());
    }
  }

  const auto& tot = doc.TotCobranca;
  if (tot.IdRegistro.empty()) throw EEDICobranca(kSemTotal);
  // Quantity and total are written as the model holds them; nothing here adds up the documents.
  Conteudo.push_back(Linha(txt_, "Total da cobrança", tot.IdRegistro)
                         .I(tot.nQtde, 4, "Quantidade de documentos")
                         .V(tot.vTotal, 13, 2, "Valor total")
                         .A(tot.Filler, v50 ? 258 : 148)
                         .Str());
}

void TEDICobranca::GravarArquivo(const std::string& xArquivo) {
  // Drops the lines that an earlier refused call may have left behind, since an exception skips
  // the clearing at the end.
  Conteudo.clear();
  GerarCabecalho();
  for (int i = 0; i < InfoDocCob.Count(); ++i) GerarDocCob(*InfoDocCob.Items(i));
  // txt_ receives the name and the lines only after each group has been built, so a refusal in
  // GerarDocCob leaves the target file as it was.
  txt_.NomeArquivo = xArquivo;
  txt_.Reset();
  txt_.Conteudo = Conteudo;
  txt_.WriteBuffer();
  txt_.Conteudo.clear();
  Conteudo.clear();
}

// ---- Reading -------------------------------------------------------------------------------------------

void TEDICobranca::LerArquivo(const std::string& xArquivo) {
  Conteudo.clear();
  std::error_code ec;
  // The overload with an error code answers false where the other would throw filesystem_error, so
  // a path that cannot be examined is reported as EEDICobranca too.
  if (!std::filesystem::is_regular_file(std::filesystem::path(xArquivo), ec))
    throw EEDICobranca("Erro: Arquivo especificado não encontrado !!");
  txt_.NomeArquivo = xArquivo;
  txt_.LoadFromFile();
  Conteudo = std::move(txt_.Conteudo);
  // A moved-from vector is valid but its content is unspecified, hence the explicit clear.
  txt_.Conteudo.clear();
  LerLinhas();
  Conteudo.clear();
}

void TEDICobranca::LerLinhas() {
  // The layout comes from Versao, not from the file. Under the wrong one the first group line does
  // not match cod.grupo, and no group is added.
  const bool v50 = Versao == tveEdi::ve50;
  const Codigos& cod = v50 ? kCodigos5 : kCodigos3;
  Leitor r(Conteudo);

  auto& cab = Cabecalho;
  cab.IdRegistro = r.A(1, 3);
  cab.Remetente = r.A(4, 35);
  cab.Destinatario = r.A(39, 35);
  cab.Data = r.Data(74, 6);
  cab.Hora = r.Hora(80, 4);
  cab.Id = r.A(84, 12);
  cab.Filler = r.A(96, v50 ? 185 : 75);
  r.Avanca();
  // A header alone is no document.
  r.Atual();

  // Resta has to come first, as Comeca throws at the end of the file, which is the normal end
  // here.
  while (r.Resta() && r.Comeca(cod.grupo)) {
    // The item joins the list before its fields are read, so an exception further down leaves it
    // there partly filled until LimpaRegistros is called.
    TDocCob& doc = *InfoDocCob.New();
    doc.IdRegistro = std::string(cod.grupo);
    doc.IdDocto = r.A(4, 14);
    doc.Filler = r.A(18, v50 ? 263 : 153);
    r.Avanca();

    if (r.Comeca(cod.transportadora)) {
      auto& t = doc.Transportadora;
      t.IdRegistro = std::string(cod.transportadora);
      t.CNPJ = r.A(4, 14);
      t.Razao = r.A(18, v50 ? 50 : 40);
      // Starts right after Razao, which is ten columns wider in 5.0: 18 + 50 = 68 against 18 + 40
      // = 58.
      t.Filler = r.A(v50 ? 68 : 58, v50 ? 213 : 113);
      r.Avanca();
      while (r.Comeca(cod.cobranca)) {
        TCobranca& c = *t.DoctoCobranca.New();
        c.IdRegistro = std::string(cod.cobranca);
        c.EmissorDocto = r.A(4, 10);
        c.TipoDocto = StrToDocCobranca(r.A(14, 1));
        c.SerieDocto = r.A(15, 3);
        c.NumeroDocto = r.A(18, 10);
        c.dtFatura = r.Data(28, 8);
        c.dtVencimento = r.Data(36, 8);
        c.vDocto = r.V(44, 13, 2);
        c.TipoCobranca = StrToCobranca(r.A(59, 3));
        // Up to column 61 the layouts agree. From 62 on each has its own columns, in step with the
        // branches of GerarDocCob.
        if (v50) {
          c.pMulta = r.F(62, 2, 2);
          c.vJurosDiario = r.V(66, 13, 2);
          c.dtLimetePag = r.Data(81, 8);
          c.vDescto = r.V(89, 13, 2);
          // Five digits fit an int, as do the four of the branch; the ten-digit account and
          // pre-invoice numbers do not and stay 64-bit.
          c.cBanco = static_cast<int>(r.I(104, 5));
          c.xBanco = r.A(109, 30);
          c.nAgencia = static_cast<int>(r.I(139, 4));
          c.dvAgencia = r.A(143, 1);
          c.nConta = r.I(144, 10);
          c.dvConta = r.A(154, 2);
          c.Acao = StrToAcao(r.A(156, 1));
          c.idPreFatura = r.I(157, 10);
          c.idComplFatura = r.A(167, 20);
          c.CFOP = r.A(187, 5);
          c.cNFe = r.I(192, 9);
          c.chNFe = r.A(201, 45);
          c.xProtocoloNFe = r.A(246, 15);
          c.Filler = r.A(261, 20);
        } else {
          c.vICMS = r.V(62, 13, 2);
          c.vJurosDiario = r.V(77, 13, 2);
          c.dtLimetePag = r.Data(92, 8);
          c.vDescto = r.V(100, 13, 2);
          c.xBanco = r.A(115, 35);
          c.nAgencia = static_cast<int>(r.I(150, 4));
          c.dvAgencia = r.A(154, 1);
          c.nConta = r.I(155, 10);
          c.dvConta = r.A(165, 2);
          c.Acao = StrToAcao(r.A(167, 1));
          c.Filler = r.A(168, 3);
        }
        r.Avanca();

        if (v50 && r.Comeca(cod.impostos)) {
          auto& im = c.Impostos;
          im.IdRegistro = std::string(cod.impostos);
          im.vIcms = r.V(4, 13, 2);
          im.pAliqIcms = r.V(19, 3, 2);
          im.vBCIcms = r.V(24, 13, 2);
          im.vISS = r.V(39, 13, 2);
          im.pAliqISS = r.V(54, 3, 2);
          im.vIcmsST = r.V(59, 13, 2);
          im.vBCIcmsST = r.V(74, 13, 2);
          im.pAliqIcmsST = r.V(89, 3, 2);
          im.vBcISS = r.V(94, 13, 2);
          im.vIR = r.V(109, 13, 2);
          im.Filler = r.A(124, 157);
          r.Avanca();
        }

        // The loop below would accept zero CT-es, so their absence is tested on its own.
        if (!r.Comeca(cod.conhecimento)) throw EEDICobranca(kSemConhecimentos);
        while (r.Comeca(cod.conhecimento)) {
          TConhecimentos& ct = *c.Conhectos.New();
          ct.IdRegistro = r.A(1, 3);
          ct.EmissorCTe = r.A(4, 10);
          ct.SerieCTe = r.A(14, 5);
          ct.nCTe = r.A(19, 12);
          ct.vFrete = r.V(31, 13, 2);
          ct.dtEmissao = r.Data(46, 8);
          ct.CNPJRemetente = r.A(54, 14);
          ct.CNPJDestinatario = r.A(68, 14);
          ct.CNPJEmissorCTe = r.A(82, 14);
          if (v50) {
            ct.UFEmbarcador = r.A(96, 2);
            ct.UFEmissorCTe = r.A(98, 2);
            ct.UFDestinatario = r.A(100, 2);
            ct.ContaRazao = r.A(102, 10);
            ct.cIVA = r.A(112, 2);
            ct.Romaneio = r.A(114, 20);
            ct.NumeroSAP1 = r.A(134, 20);
            ct.NumeroSAP2 = r.A(154, 20);
            ct.NumeroSAP3 = r.A(174, 20);
            ct.CTDevolucao = StrToSimNao(r.A(194, 1));
            ct.Filler = r.A(195, 86);
          } else {
            ct.Filler = r.A(96, 75);
          }
          r.Avanca();
        }
        while (r.Comeca(cod.nota)) {
          TNFCT& nf = *c.NotasFiscais.New();
          nf.IdRegistro = std::string(cod.nota);
          nf.xSerie = r.A(4, 3);
          // Shifts the columns after the number: the date starts at 15 in 3.x and at 16 in 5.0.
          // The CNPJ then ends at 58 or 59, which is where the fixed columns of the branches below
          // take over.
          const int o = v50 ? 1 : 0;  // the 5.0 number has one digit more
          nf.xNumero = r.A(7, 8 + o);
          nf.dtEmissao = r.Data(15 + o, 8);
          // Seven columns with two implied decimals: "0012345" is 123.45.
          nf.qPesoNF = r.F(23 + o, 5, 2);
          nf.vNF = r.V(30 + o, 13, 2);
          nf.CNPJEmissor = r.A(45 + o, 14);
          if (v50) {
            nf.Romaneio = r.A(60, 20);
            nf.NumeroSAP1 = r.A(80, 20);
            nf.NumeroSAP2 = r.A(100, 20);
            nf.NumeroSAP3 = r.A(120, 20);
            nf.Devolucao = StrToSimNao(r.A(140, 1));
            nf.Filler = r.A(141, 140);
          } else {
            nf.Filler = r.A(59, 112);
          }
          r.Avanca();
        }
      }
    }

    // Reached after the carrier's records, or straight after the group line when there is no
    // carrier record. Comeca still demands a line here, so a file that ends without one is
    // refused.
    if (r.Comeca(cod.total)) {
      auto& tot = doc.TotCobranca;
      tot.IdRegistro = r.A(1, 3);
      tot.nQtde = static_cast<int>(r.I(4, 4));
      tot.vTotal = r.V(8, 13, 2);
      tot.Filler = r.A(23, v50 ? 258 : 148);
      r.Avanca();
    }
  }
}

}  // namespace ediCobranca
