/*
 * Serves bank 604 by filling the details of CNAB 400 remittances, composing the barcode's free
 * field and the printed nosso número, and reading CNAB 400 returns. The remittance detail is
 * driven by a column table: rows marked DoBanco carry a field number that comes back to
 * CampoDetalhe400, which answers four fields itself and passes the others to industrial::Campo400.
 * Records that follow a detail are numbered from the count of those already written. On a return,
 * the header step settles the beneficiary and the later steps take each title's own data.
 * Occurrence and reason tables come from the shared code in the original namespace.
 */
#include "bankslips/bancos/BancoIndustrialBrasil.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/BancoFibra.h"
#include "bankslips/bancos/BancoItau.h"
#include "bankslips/bancos/BancoOriginal.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

struct IndustrialRemessa {
  TTipoOcorrencia tipo;
  std::string_view codigo;
};
// Movements that have a code of their own. CampoDetalhe400 sends "01" for an occurrence type that
// has no row, so a type left out here goes out as "01" and raises no error.
constexpr IndustrialRemessa kIndustrialRemessa[] = {
    {T::toRemessaBaixar, "02"},           {T::toRemessaConcederAbatimento, "04"},
    {T::toRemessaCancelarAbatimento, "05"}, {T::toRemessaAlterarVencimento, "06"},
    {T::toRemessaProtestar, "09"},        {T::toRemessaNaoProtestar, "10"},
    {T::toRemessaSustarProtesto, "18"},   {T::toRemessaAlterarValorTitulo, "47"},
};

// Used when writing. The codes match those of the return table below, but the cheque is "CHQ" here
// and "CH" there, so the two cannot be merged without changing what a title receives.
constexpr TLinhaEspecie kIndustrialEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"},
                                                     {"RC", "05"}, {"AS", "08"}, {"DS", "12"},  {"CC", "31"},
                                                     {"OUT", "99"}};
constexpr TLinhaEspecie kIndustrialEspeciesRetorno[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"},
                                                            {"LC", "04"}, {"RC", "05"}, {"AS", "08"},
                                                            {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};

std::string EnderecoIndustrial(const TPessoaEnderecoBoleto& p) {
  return p.Logradouro + " " + p.Numero + " " + p.Complemento;
}

using R = TCampoRetorno400;

// The detail of Industrial do Brasil's CNAB 400 return.
constexpr TColunaRetorno400 kRetorno400Industrial[] = {
    {38, 62, R::SeuNumero},              {63, 72, R::NossoNumero},        {83, 85, R::Carteira},
    {117, 126, R::NumeroDocumento},      {109, 110, R::Ocorrencia},       {111, 116, R::DataOcorrencia},
    {147, 152, R::Vencimento},           {153, 165, R::ValorDocumento},   {176, 188, R::ValorDespesaCobranca},
    {215, 227, R::ValorIOF},             {228, 240, R::ValorAbatimento},  {241, 253, R::ValorDesconto},
    {254, 266, R::ValorRecebido},        {267, 279, R::ValorMoraJuros},   {386, 391, R::DataCredito},
};

}  // namespace

// The column tables assigned here are spans over tables defined elsewhere, not copies. CNAB 240
// remittances are marked as refused.
TBancoIndustrialBrasil::TBancoIndustrialBrasil(TBancoBoleto& owner) : TBancoClass(owner) {
  ColunasHeader400 = daycoval::kColunasHeader400;
  ColunasRetorno400 = kRetorno400Industrial;
  LayoutsRecusados.remessa240 = true;
  Nome = "BCO INDUSTRIAL";
  Numero = 604;
  Digito = 1;
  // Ten is also the width to which the check digit, the free field and the printed number fill the
  // nosso número, and that of columns 63 to 72 of the detail. Change them together.
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  ColunasDetalhe400 = industrial::ColunasDetalhe400();
}

std::string TBancoIndustrialBrasil::GetLocalPagamento() const { return "Pagável em qualquer banco até o vencimento."; }

// Maps the short wallets to the three-digit ones of the barcode: "D" and 4 become "110", 6 becomes
// "121". The comparison is numeric, so "4" and "004" are the same wallet. Any other wallet returns
// as the title holds it.
std::string TBancoIndustrialBrasil::DefineCarteiraBoleto(const TTitulo& titulo) {
  if (titulo.Carteira() == "D") return "110";
  // Numeric wallets are held zero-filled to three digits: wallet 4 is "004" there.
  switch (NumeroDoTexto(titulo.Carteira()).value_or(0)) {
    case 4: return "110";
    case 6: return "121";
    default: return titulo.Carteira();
  }
}

// The digit runs over agency, wallet and nosso número joined without separators. The number is
// filled to ten digits first, so "123" and "0000000123" get the same digit.
std::string TBancoIndustrialBrasil::CalcularDigitoVerificador(const TTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(),
                              Cedente().Agencia() + titulo.Carteira() + ZerosAEsquerda(titulo.NossoNumero(), 10));
}

// The widths add up to the 25 positions of a barcode's free field: agency 4, wallet 3, Operacao 7,
// nosso número 10 and check digit 1. Wallet "004" enters it as "110".
std::string TBancoIndustrialBrasil::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  return ZerosAEsquerda(Cedente().Agencia(), 4) + ZerosAEsquerda(DefineCarteiraBoleto(titulo), 3) +
         ZerosAEsquerda(Cedente().Operacao, 7) + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         CalcularDigitoVerificador(titulo);
}

// Compares the wallet as the title holds it, without the mapping of DefineCarteiraBoleto, so "D"
// or "004" raises the exception here.
std::string TBancoIndustrialBrasil::MontarCampoNossoNumero(const TTitulo& titulo) {
  if (titulo.Carteira() != "121" && titulo.Carteira() != "110")
    throw EBoletoException("Carteira Inválida.\r\nUtilize \"121 ou 110\"");
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + titulo.Carteira() + "/" + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         "-" + CalcularDigitoVerificador(titulo);
}

std::string TBancoIndustrialBrasil::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

TTipoOcorrencia TBancoIndustrialBrasil::CodOcorrenciaToTipo(int codigo) const {
  return original::CodOcorrenciaToTipo(codigo);
}

std::string TBancoIndustrialBrasil::TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const {
  return original::TipoOcorrenciaToDescricao(tipo);
}

std::string TBancoIndustrialBrasil::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo,
                                                                     std::string_view codigo) const {
  return original::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

namespace {

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;
// Turns a scoped field number into the int that the column table stores; CampoDetalhe400 casts it
// back.
constexpr int operator+(industrial::Campo c) { return static_cast<int>(c); }
using CI = industrial::Campo;

// Columns count from 1 and include both ends. The rows cover 1 to 400 with no gap or overlap, so
// widening one means narrowing its neighbour. A DoBanco row needs its field answered in
// CampoDetalhe400 or industrial::Campo400, as an unanswered one comes out empty.
constexpr TColunaDetalhe400 kDetalheIndustrial[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 3, D::DoBanco, F::Texto, {}, +CI::Inscricao},
    {4, 17, D::DoBanco, F::Zeros, {}, +CI::Documento},
    {18, 37, D::DoBanco, F::Texto, {}, +CI::Empresa},
    {38, 62, D::SeuNumero},
    {63, 72, D::NossoNumero, F::Zeros},
    {73, 73, D::DigitoNossoNumero},
    {74, 89, D::Brancos},
    {90, 90, D::DoBanco, F::Texto, {}, +CI::CodigoMulta},
    {91, 103, D::DoBanco, F::Numero, "PercentualMulta", +CI::ValorMulta},
    {104, 105, D::DoBanco, F::Texto, {}, +CI::ComMulta},
    {106, 107, D::Brancos},
    {108, 108, D::DoBanco, F::Texto, {}, +CI::Carteira},
    {109, 110, D::DoBanco, F::Texto, {}, +CI::Movimento},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 142, D::DoBanco, F::Texto, {}, +CI::Numero},
    {143, 147, D::Zeros},
    // A species of another length than two is blank-filled or cut to its columns.
    {148, 149, D::DoBanco, F::Texto, {}, +CI::Especie},
    {150, 150, D::Aceite},
    {151, 156, D::DataDocumento},
    {157, 158, D::DoBanco, F::Texto, {}, +CI::Protesto},
    {159, 160, D::Constante, F::Texto, "00"},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoTitulo},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::DoBanco, F::Texto, {}, +CI::Pessoa},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 264, D::DoBanco, F::Abreviado, "Nome do pagador", +CI::Nome},
    {265, 274, D::Brancos},
    {275, 314, D::DoBanco, F::Abreviado, "Endereço do pagador", +CI::Endereco},
    {315, 326, D::DoBanco, F::Abreviado, "Bairro do pagador", +CI::Bairro},
    {327, 334, D::SacadoCEPDigitos, F::Zeros},
    {335, 349, D::DoBanco, F::Abreviado, "Cidade do pagador", +CI::Cidade},
    {350, 351, D::DoBanco, F::Texto, {}, +CI::UF},
    {352, 381, D::AvalistaNome, F::Direita},
    {382, 391, D::Brancos},
    {392, 393, D::DoBanco, F::Numero, "DiasDeProtesto", +CI::DiasProtesto},
    {394, 394, D::Constante, F::Texto, "0"},
    {395, 400, D::Sequencia},
};

// The protest days the title gives, else those from its due date to its protest date.
int DiasProtestoIndustrial(const TTitulo& titulo) {
  // Days given by the title win over its protest date. With none given, a title due on the 10th
  // and protested on the 15th yields 5. A protest date before the due date yields a negative
  // number, which the callers treat as no protest.
  int dias = titulo.DiasDeProtesto();
  if (dias == 0 && !titulo.DataProtesto().IsZero())
    dias = titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
  return dias;
}

}  // namespace

// The table has internal linkage, so this accessor is how code outside this source reaches it.
std::span<const TColunaDetalhe400> industrial::ColunasDetalhe400() { return kDetalheIndustrial; }
const std::span<const TLinhaEspecie> industrial::kEspecies400 = kIndustrialEspecies;

// Answers the fields that depend only on the beneficiary and the title. Empresa, Numero, Movimento
// and Especie fall to the default and return empty, so a bank using this function must answer them
// first.
std::string industrial::Campo400(Campo campo, const TCedente& c, const TTitulo& titulo) {
  const TSacado& s = titulo.Sacado;
  const TSacadoAvalista& a = s.SacadoAvalista;
  // A final beneficiary counts as present when its document is filled in. Inscricao and Documento
  // both follow this flag, so type and number always describe the same party.
  const bool avalista = !a.CNPJCPF.empty();
  // A fixed fine takes precedence and gives "1" even when the percentage is zero.
  const std::string codigoMulta = titulo.MultaValorFixo ? "1" : titulo.PercentualMulta > 0 ? "2" : "0";
  const auto valorMulta = [&]() -> std::int64_t {
    // The fixed fine is sent in cents. Value times percentage needs no division, since the 100 of
    // the percentage and the 100 of the cents cancel out: 1500.00 at 2 gives 3000, or 30.00.
    if (codigoMulta == "1") return std::llround(titulo.ValorDocumento().ToDouble() * titulo.PercentualMulta);
    // The percentage goes with four decimals: 2 becomes 20000.
    return codigoMulta == "2" ? std::llround(titulo.PercentualMulta * 10000) : 0;
  };
  switch (campo) {
    case Campo::Inscricao:
      return avalista ? (a.Pessoa == TPessoaBoleto::pFisica ? "03" : "04")
                      : (c.TipoInscricao == TPessoaBoleto::pFisica ? "01" : "02");
    case Campo::Documento: return SoDigitos(avalista ? a.CNPJCPF : c.CNPJCPF());
    case Campo::CodigoMulta: return codigoMulta;
    case Campo::ValorMulta: return std::to_string(valorMulta());
    // Follows the rounded amount, not the fine's code, so a fixed fine that comes to zero is sent
    // as "00".
    case Campo::ComMulta: return valorMulta() > 0 ? "01" : "00";
    case Campo::Carteira:
      // Accepts both numberings of a wallet, so "004" and "110" both give "4". Other wallets give
      // "0".
      switch (NumeroDoTexto(titulo.Carteira()).value_or(0)) {
        case 4: case 110: return "4";
        case 6: case 121: return "6";
        default: return "0";
      }
    // "00" goes with a positive count of protest days, "10" with none. The count itself travels in
    // columns 392 to 393.
    case Campo::Protesto: return DiasProtestoIndustrial(titulo) > 0 ? "00" : "10";
    case Campo::Pessoa: return s.Pessoa == TPessoaBoleto::pFisica ? "01" : "02";
    case Campo::Nome: return s.NomeSacado;
    case Campo::Endereco: return EnderecoIndustrial(s);
    case Campo::Bairro: return s.Bairro;
    case Campo::Cidade: return s.Cidade;
    case Campo::UF: return s.UF;
    // The clamp keeps a minus sign out of a two-digit column when the protest date precedes the
    // due date.
    case Campo::DiasProtesto: return std::to_string(std::max(DiasProtestoIndustrial(titulo), 0));
    default: return {};
  }
}

// Builds the type 5 record of the final beneficiary. An empty string means the title has none and
// that no sequence number was used. The types "03" and "04" agree with those Campo400 puts in the
// detail.
std::string industrial::BeneficiarioFinal400(const TTitulo& titulo, std::string_view id, std::int64_t sequencia) {
  const TSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
  if (a.CNPJCPF.empty()) return {};
  TRegistroCNAB g(400, id);
  g.Constante(1, 1, "5")
      .Brancos(2, 121)
      .Constante(122, 123, a.Pessoa == TPessoaBoleto::pFisica ? "03" : "04")
      .Zeros(124, 137, SoDigitos(a.CNPJCPF))
      .Abreviado(138, 177, EnderecoIndustrial(a), "Endereço do avalista")
      .Abreviado(178, 189, a.Bairro, "Bairro do avalista")
      .Zeros(190, 197, SoDigitos(a.CEP))
      .Abreviado(198, 212, a.Cidade, "Cidade do avalista")
      .Texto(213, 214, a.UF, "UF do avalista").Dominio(kUFsCNAB)
      .Brancos(215, 394)
      .Numero(395, 400, sequencia, "Sequência do registro");
  return g.Linha();
}

// Must keep the four fields that Campo400 leaves empty.
std::string TBancoIndustrialBrasil::CampoDetalhe400(int campo, const TTitulo& titulo) {
  using industrial::Campo;
  switch (static_cast<Campo>(campo)) {
    case Campo::Empresa: return Cedente().CodigoCedente;
    case Campo::Numero: return "604";
    case Campo::Movimento:
      for (const auto& l : kIndustrialRemessa)
        if (l.tipo == titulo.OcorrenciaOriginal.Tipo) return std::string(l.codigo);
      return "01";
    case Campo::Especie:
      // The title's own text is also passed as the fallback for a species the table lacks.
      return CodigoDaEspecie(kIndustrialEspecies, titulo.EspecieDoc, titulo.EspecieDoc);
    default: return industrial::Campo400(static_cast<Campo>(campo), Cedente(), titulo);
  }
}

void TBancoIndustrialBrasil::RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                                                         std::vector<std::string>& registros) {
  const std::string id = IdentificaTitulo(&titulo);
  // Recounts at every call, because it captures the list by reference. With 1 record before and 1
  // in the list it gives 3, and 4 once another is added.
  const auto proxima = [&] { return static_cast<std::int64_t>(anteriores + registros.size()) + 1; };
  if (std::string g = industrial::BeneficiarioFinal400(titulo, id, proxima()); !g.empty())
    registros.push_back(std::move(g));
  // Invoice records come after the final beneficiary's, so they are numbered after it. The
  // function receives the last number used, hence the minus one, and is called once, before its
  // records join the list.
  for (auto& nfe : fibra::RegistrosNFe(titulo, id, proxima() - 1)) registros.push_back(std::move(nfe));
}

void TBancoIndustrialBrasil::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TMotorBoleto& b = Componente();
  TCedente& c = Cedente();
  // When the beneficiary is to be read from the file, it is filled in before the code is compared
  // below, which then matches by construction. The name comes from the header, the document and
  // code from the first detail.
  if (b.LeCedenteRetorno) {
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
    try {
      // A document that SetCNPJCPF rejects does not stop the reading.
      c.SetCNPJCPF(Apara(Coluna(detalhe, 4, 17)));
    } catch (const EBoletoException&) {
    }
    c.CodigoCedente = std::string(Apara(TextoColuna(detalhe, 18, 37)));
  }
  const std::string codigo = TextoColuna(detalhe, 18, 37);
  // Both codes are trimmed, so column padding does not count as a difference. A mismatch stops the
  // reading before the file date and inscription type are set.
  if (Apara(c.CodigoCedente) != Apara(codigo))
    throw EBoletoException("O Código de cedente do arquivo " + codigo + " não é o mesmo do componente " +
                               c.CodigoCedente + ".");
  b.DataArquivo = DataColuna(header, 95, 100);
  c.TipoInscricao = NumeroColuna(detalhe, 2, 3) == 1 ? TPessoaBoleto::pFisica : TPessoaBoleto::pJuridica;
}

void TBancoIndustrialBrasil::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  // The result is discarded, so the call matters only for the exception it may raise, with the
  // line number at hand.
  original::CaracTitulo(linha, numeroLinha);
}

void TBancoIndustrialBrasil::LerDetalheRetorno400(std::string_view, std::string_view linha, TTitulo& t) {
  if (const auto carac = original::CaracTitulo(linha, 0)) t.CaracTitulo = *carac;
  MotivosRecusa400(t, linha);
  // Cleared first so that a code missing from the table leaves the species empty instead of
  // keeping an earlier one. Codes are compared as numbers, "01" as 1, and the -1 passed as default
  // matches no row.
  t.EspecieDoc.clear();
  const auto especie = NumeroColuna(linha, 174, 175, -1);
  for (const auto& e : kIndustrialEspeciesRetorno)
    if (static_cast<std::int64_t>(NumeroDoTexto(e.codigo).value_or(0)) == especie) t.EspecieDoc = std::string(e.sigla);
}

}  // namespace qv::boleto
