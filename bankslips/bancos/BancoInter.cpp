/*
 * Builds Banco Inter's CNAB 400 remittance lines, reads its return lines and composes the nosso
 * número, the barcode's free field and the printed fields. The constructor hands static column
 * tables to the base class; a row marked DoBanco carries a CampoInter number that comes back to
 * CampoDetalhe400, which answers that column's text. Wallet 112 takes an eleven-digit number given
 * by the bank, other wallets ten digits and a computed digit. AntesDaRemessa must set the file
 * number before the file is named, and PreparaDetalhe400 must change a title before its columns
 * are written.
 */
#include "bankslips/bancos/BancoInter.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/TabelasInterBS2.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <filesystem>

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

// Both lengths end up filling eleven places: 112 has eleven digits of its own, while another
// wallet's ten are followed by the check digit.
int TamanhoInter(std::string_view carteira) { return carteira == "112" ? 11 : 10; }

// The default covers a title without discount and also a discount type that has no code above, so
// a new type must get its case here or it is sent as "0".
std::string DescontoInter(TTipoDesconto tipo) {
  switch (tipo) {
    case TTipoDesconto::tdValorFixoAteDataInformada: return "1";
    case TTipoDesconto::tdValorAntecipacaoDiaCorrido: return "2";
    case TTipoDesconto::tdValorAntecipacaoDiaUtil: return "3";
    case TTipoDesconto::tdPercentualAteDataInformada: return "4";
    case TTipoDesconto::tdPercentualSobreValorNominalDiaCorrido: return "5";
    case TTipoDesconto::tdPercentualSobreValorNominalDiaUtil: return "6";
    default: return "0";
  }
}

// Words joined by single blanks, ends trimmed.
std::string EnderecoInter(const TSacado& s) {
  const std::string junto =
      s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro + " " + s.Cidade + " " + s.UF;
  std::string r;
  for (const char c : junto) {
    // An empty part of the address leaves two or more blanks in a row: "Rua A", no number, no
    // complement and "Centro" join as "Rua A   Centro" and come out as "Rua A Centro". The
    // r.empty() test drops blanks at the start.
    if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
    r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

constexpr TColunaHeader400 kHeader400Inter[] = {
    {27, 46, TDadoHeader400::Brancos},
    {95, 100, TDadoHeader400::Hoje},
    {101, 110, TDadoHeader400::Brancos},
    {111, 117, TDadoHeader400::NumeroRemessa},
    {118, 394, TDadoHeader400::Brancos},
};

using R = TCampoRetorno400;

// The detail of Inter's CNAB 400 return.
constexpr TColunaRetorno400 kRetorno400Inter[] = {
    {38, 62, R::SeuNumero},         {87, 89, R::Carteira},         {90, 91, R::Ocorrencia},
    {92, 97, R::DataOcorrencia},    {98, 107, R::NumeroDocumento}, {119, 124, R::Vencimento},
    {125, 137, R::ValorDocumento},  {160, 172, R::ValorRecebido},  {173, 178, R::DataCredito},
};


// The fields of the detail record only Inter's layout says.
enum class CampoInter {
  // The value travels as an int in a row of kDetalheInter and returns as the campo argument of
  // CampoDetalhe400, so a new name needs both a row and a case.
  Carteira, Conta, CodigoMulta, MultaValor, MultaPercentual, DataMulta, NossoNumero, DiasAposVencimento, Especie,
  CodigoJuros, JurosValor, JurosPercentual, DataJuros, CodigoDesconto, DataDesconto, Pagador, Nome, Endereco, Mensagem
};
// An enum class does not convert to int by itself; the unary plus keeps the table rows short.
constexpr int operator+(CampoInter c) { return static_cast<int>(c); }

using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// The detail record of Inter's CNAB 400 remittance.
constexpr TColunaDetalhe400 kDetalheInter[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Brancos},
    {21, 23, D::DoBanco, F::Texto, {}, +CampoInter::Carteira},
    {24, 27, D::Constante, F::Texto, "0001"},
    {28, 37, D::DoBanco, F::Zeros, {}, +CampoInter::Conta},
    {38, 62, D::SeuNumero},
    {63, 65, D::Brancos},
    {66, 66, D::DoBanco, F::Texto, {}, +CampoInter::CodigoMulta},
    {67, 79, D::DoBanco, F::Numero, "PercentualMulta", +CampoInter::MultaValor},
    {80, 83, D::DoBanco, F::Numero, "PercentualMulta", +CampoInter::MultaPercentual},
    {84, 89, D::DoBanco, F::Texto, {}, +CampoInter::DataMulta},
    {90, 100, D::DoBanco, F::Zeros, {}, +CampoInter::NossoNumero},
    {101, 108, D::Brancos},
    {109, 110, D::Constante, F::Texto, "01"},
    {111, 120, D::NumeroDocumento},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 141, D::DoBanco, F::Numero, "Dias após o vencimento", +CampoInter::DiasAposVencimento},
    {142, 147, D::Brancos},
    {148, 149, D::DoBanco, F::Direita, {}, +CampoInter::Especie},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 159, D::Brancos},
    {160, 160, D::DoBanco, F::Texto, {}, +CampoInter::CodigoJuros},
    {161, 173, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoInter::JurosValor},
    {174, 177, D::DoBanco, F::Numero, "ValorMoraJuros", +CampoInter::JurosPercentual},
    {178, 183, D::DoBanco, F::Zeros, {}, +CampoInter::DataJuros},
    {184, 184, D::DoBanco, F::Texto, {}, +CampoInter::CodigoDesconto},
    {185, 197, D::ValorDesconto},
    {198, 201, D::Constante, F::Texto, "0000"},
    {202, 207, D::DoBanco, F::Texto, {}, +CampoInter::DataDesconto},
    {208, 220, D::ValorAbatimento},
    {221, 222, D::DoBanco, F::Texto, {}, +CampoInter::Pagador},
    {223, 236, D::SacadoCNPJCPF, F::Zeros},
    {237, 276, D::DoBanco, F::Abreviado, "Nome do pagador", +CampoInter::Nome},
    {277, 316, D::DoBanco, F::Abreviado, "Endereço do pagador", +CampoInter::Endereco},
    {317, 324, D::SacadoCEP, F::ZerosDoNumero},
    {325, 394, D::DoBanco, F::Abreviado, "Mensagem", +CampoInter::Mensagem},
    {395, 400, D::Sequencia},
};

}  // namespace

namespace {
// Inter's detail has no issue date.
constexpr TDesvioLeiaute kDesviosInter[] = {
    {400, 'D', "Data de Emissão do Título", 0, 0, "Banco Inter, Layout CNAB 400, Registro Detalhe: 151-159 brancos, sem data de emissão"},
};
}  // namespace

TBancoInter::TBancoInter(TBancoBoleto& owner) : TBancoClass(owner) {
  DesviosLeiaute = kDesviosInter;
  ColunasHeader400 = kHeader400Inter;
  ColunasRetorno400 = kRetorno400Inter;
  ColunasDetalhe400 = kDetalheInter;
  OcorrenciasRetorno = &interbs2::kOcorrenciasInter;
  MovimentosRemessa = interbs2::kMovimentosRemessa;
  LayoutsRecusados.remessa240 = true;
  LayoutsRecusados.retorno240 = true;
  Digito = 9;
  Nome = "INTER";
  Numero = 77;
  // Eleven is the longer of the two lengths; CalcularTamMaximoNossoNumero replaces it once a
  // wallet is known.
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  // Nine digits and the account's digit fill the ten columns 28-37 of the detail.
  TamanhoConta = 9;
  TamanhoCarteira = 3;
  // These are the three codes that codigoJuros in CampoDetalhe400 can yield.
  CodigosMoraAceitos = "012";
  // No interest is "0" in the bank's list.
  CodigoMoraIsento = "0";
}

std::string TBancoInter::GetLocalPagamento() const { return "Pagável em qualquer banco até o vencimento."; }

// Asking changes the object: the length of the last wallet asked about stays in
// TamanhoMaximoNossoNum. The number and the agreement play no part.
int TBancoInter::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view, std::string_view) {
  TamanhoMaximoNossoNum = TamanhoInter(carteira);
  return TamanhoMaximoNossoNum;
}

// The length comes from the title's wallet and not from TamanhoMaximoNossoNum, which may still
// hold the length of another title's wallet.
std::string TBancoInter::NossoNumeroDaCarteira(const TTitulo& titulo) const {
  return ZerosAEsquerda(titulo.NossoNumero(), TamanhoInter(titulo.Carteira()));
}

// The number enters with its zeros: agency 0001, wallet 110 and number 123 are weighed as 0001 110
// 0000000123.
std::string TBancoInter::CalcularDigitoVerificador(const TTitulo& titulo) {
  return CalculaDigito(Cedente().Agencia() + titulo.Carteira() + NossoNumeroDaCarteira(titulo), TFamiliaDigito::F);
}

std::string TBancoInter::DefineCampoLivreCodigoBarras(const TTitulo& titulo) {
  // The barcode's 33-43 hold eleven digits: wallet 112's number, any other wallet's ten and its digit, as the
  // remittance registers them; without the digit a wallet-110 slip had a barcode one digit short.
  std::string numero = NossoNumeroDaCarteira(titulo);
  if (Apara(titulo.Carteira()) != "112") numero += CalcularDigitoVerificador(titulo);
  // The parts add up to 4 + 3 + 7 + 11 = 25 digits, the size of the free field in the FEBRABAN
  // barcode. Agency 0001, wallet 112, code 123 and number 45 give 0001 112 0000123 00000000045.
  return Cedente().Agencia() + titulo.Carteira() + ZerosAEsquerda(Cedente().CodigoCedente, 7) + numero;
}

std::string TBancoInter::MontarCodigoBarras(const TTitulo& titulo) {
  // A text that yields no number counts as zero and is refused too. A wallet-112 title is in that
  // state after PreparaDetalhe400, until the number the bank gave it is set.
  if (NumeroDoTexto(titulo.NossoNumero()).value_or(0) == 0)
    throw EBoletoException("Banco " + Nome + " Nosso Número não Informado");
  return TBancoClass::MontarCodigoBarras(titulo);
}

std::string TBancoInter::MontarCampoNossoNumero(const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const std::string n = NossoNumeroDaCarteira(titulo);
  // Wallet 112 prints the eleventh digit of its own number after the hyphen: 12345678901 ends as
  // 1234567890-1. The padding to eleven digits is what makes position 10 exist.
  const std::string digito = titulo.Carteira() == "112" ? n.substr(10, 1) : CalcularDigitoVerificador(titulo);
  return c.Agencia() + c.AgenciaDigito + "/" + titulo.Carteira() + "/" + n.substr(0, 10) + "-" + digito;
}

std::string TBancoInter::MontarCampoCodigoCedente(const TTitulo&) {
  const TCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + c.Conta();
}

std::string TBancoInter::CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const {
  return interbs2::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

// This changes the title itself, so a number it had before is gone after the remittance. It has to
// run before the columns are read, since the nosso número column takes its text from the title.
void TBancoInter::PreparaDetalhe400(TTitulo& titulo) {
  if (Apara(titulo.Carteira()) == "112") titulo.SetNossoNumero("0");
}

std::string TBancoInter::CampoDetalhe400(int campo, const TTitulo& titulo) {
  const TCedente& c = Cedente();
  const TSacado& s = titulo.Sacado;
  const auto data = [](Date d) { return d.IsZero() ? std::string("000000") : d.Formata("ddmmyy"); };
  const bool multa = titulo.PercentualMulta > 0;
  // PercentualMulta holds the percentage or, with MultaValorFixo, the amount; times 100 gives the
  // two implied decimals, so 2.00 becomes "200". Rounding matters: 0.29 * 100 is slightly under 29
  // in a double, and cutting it would give 28.
  const std::string valorMulta = multa ? std::to_string(std::llround(titulo.PercentualMulta * 100)) : "0";
  const bool juros = titulo.ValorMoraJuros > 0;
  const std::string codigoJuros = !juros ? "0" : titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia ? "1" : "2";
  // Amount and percentage have separate columns, and the one whose code does not match gets zero.
  // With 1.50 per day the code is "1", columns 161-173 take 150 and 174-177 take 0.
  const auto valorJuros = [&](std::string_view codigo) {
    return codigoJuros == codigo ? std::to_string(std::llround(titulo.ValorMoraJuros * 100)) : "0";
  };
  switch (static_cast<CampoInter>(campo)) {
    case CampoInter::Carteira: return std::string(Apara(titulo.Carteira()));
    case CampoInter::Conta: return c.Conta() + c.ContaDigito;
    case CampoInter::CodigoMulta: return !multa ? "0" : titulo.MultaValorFixo ? "1" : "2";
    case CampoInter::MultaValor: return titulo.MultaValorFixo ? valorMulta : "0";
    case CampoInter::MultaPercentual: return titulo.MultaValorFixo ? "0" : valorMulta;
    case CampoInter::DataMulta: return data(multa ? titulo.DataMulta : Date());
    // Wallet 112 goes without a number, the bank numbering it; the digit then is "0".
    case CampoInter::NossoNumero:
      // For 112 the appended "0" keeps the column in zeros and the cut at eleven drops the excess;
      // for other wallets ten digits and the check digit fill it exactly.
      return (titulo.NossoNumero() + (Apara(titulo.Carteira()) == "112" ? "0" : CalcularDigitoVerificador(titulo)))
          .substr(0, 11);
    // The days the title is still paid after it falls due: 30 or 60, else none.
    case CampoInter::DiasAposVencimento: {
      // A limit before the due date counts as none. Due on 10 March and payable until 9 April is
      // 30 days and gives "30"; a limit 45 days away gives "0".
      if (titulo.DataLimitePagto.IsZero() || titulo.DataLimitePagto < titulo.Vencimento()) return "0";
      const int dias = titulo.DataLimitePagto.Serial() - titulo.Vencimento().Serial();
      return dias == 30 || dias == 60 ? std::to_string(dias) : "0";
    }
    // Only "DM" is translated; another value goes out as the title holds it.
    case CampoInter::Especie: return titulo.EspecieDoc == "DM" ? "01" : titulo.EspecieDoc;
    case CampoInter::CodigoJuros: return codigoJuros;
    case CampoInter::JurosValor: return valorJuros("1");
    case CampoInter::JurosPercentual: return valorJuros("2");
    // The empty text becomes zeros through the F::Zeros form of this column's row. The fine and
    // discount dates use F::Texto, so they get their "000000" from the data helper.
    case CampoInter::DataJuros: return juros ? DefineDataMoraJuros(titulo, "ddmmyy") : std::string();
    case CampoInter::CodigoDesconto: return DescontoInter(titulo.TipoDesconto);
    case CampoInter::DataDesconto: return data(titulo.ValorDesconto.Raw() > 0 ? titulo.DataDesconto : Date());
    case CampoInter::Pagador:
      return s.Pessoa == TPessoaBoleto::pFisica ? "01" : s.Pessoa == TPessoaBoleto::pJuridica ? "02" : "99";
    case CampoInter::Nome: return s.NomeSacado;
    case CampoInter::Endereco: return EnderecoInter(s);
    case CampoInter::Mensagem: {
      std::string mensagem;
      for (const auto& linha : titulo.Mensagem) mensagem += linha + " ";
      return mensagem;
    }
  }
  // Reached only by a number that matches no CampoInter name.
  return {};
}

// ARemessa must already hold the header and the details, one record per element. With a header and
// three titles n is 4: the trailer counts 4 - 1 = 3 records and numbers itself 5.
void TBancoInter::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  const auto n = static_cast<std::int64_t>(ARemessa.size());
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9")
      .Numero(2, 7, n - 1, "Quantidade de registros")
      .Brancos(8, 394)
      .Numero(395, 400, n + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

void TBancoInter::AntesDaRemessa(int numeroRemessa) {
  TMotorBoleto& b = Componente();
  b.NumeroArquivo = numeroRemessa;
  b.NomeArqRemessa.clear();
}

std::string TBancoInter::CalcularNomeArquivoRemessa() const {
  const TMotorBoleto& b = Componente();
  std::string numero = std::to_string(b.NumeroArquivo < 0 ? 0 : b.NumeroArquivo);
  // A shorter number gets zeros in front, and a longer one is kept whole: 42 gives
  // CI400_001_0000042.rem.
  if (numero.size() < 7) numero.insert(0, 7 - numero.size(), '0');
  return (std::filesystem::path(b.DirArqRemessa) / ("CI400_001_" + numero + ".rem")).string();
}

void TBancoInter::LerHeaderRetorno400(std::string_view header, std::string_view) {
  Componente().DataArquivo = DataColuna(header, 95, 100);
}

// The title's wallet and occurrence, columns 87-91 in kRetorno400Inter, must be filled before this
// runs, because the length of the number and the refusal text depend on them.
void TBancoInter::LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& t) {
  const TMotorBoleto& b = Componente();
  // Without this option the beneficiary stays as configured. With it, each detail writes the same
  // fields again, and the last one read stands.
  if (b.LeCedenteRetorno) {
    TCedente& c = Cedente();
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
    // Columns 28-37 hold the account and its digit, as the remittance writes them.
    c.SetAgencia(Coluna(linha, 24, 27));
    c.SetConta(Coluna(linha, 28, 36));
    c.ContaDigito = std::string(Coluna(linha, 37, 37));
  }
  // Columns 71-80 are the ten digits and 81 is the check digit, except for wallet 112, where 81 is
  // the number's own last digit and must not be dropped.
  const bool completo = b.LerNossoNumeroCompleto || t.Carteira() == "112";
  t.SetNossoNumero(Coluna(linha, 71, completo ? 81 : 80));
  t.Sacado.NomeSacado = TextoColuna(linha, 182, 221);
  t.Sacado.CNPJCPF = std::string(Apara(Coluna(linha, 227, 240)));
  if (t.OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado)
    t.DescricaoMotivoRejeicaoComando.push_back(TextoColuna(linha, 241, 380));
  // No species is read from the line, so whatever the title held before is replaced.
  t.EspecieDoc = "DM";
}

}  // namespace qv::boleto
