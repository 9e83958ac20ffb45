#include "bankslips/bancos/BancoInter.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/TabelasInterBS2.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <filesystem>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Currency;
using qv::data::Date;
using qv::text::Apara;
using qv::text::SoDigitos;

int TamanhoInter(std::string_view carteira) { return carteira == "112" ? 11 : 10; }

std::string DescontoInter(TZIRoTipoDesconto tipo) {
  switch (tipo) {
    case TZIRoTipoDesconto::tdValorFixoAteDataInformada: return "1";
    case TZIRoTipoDesconto::tdValorAntecipacaoDiaCorrido: return "2";
    case TZIRoTipoDesconto::tdValorAntecipacaoDiaUtil: return "3";
    case TZIRoTipoDesconto::tdPercentualAteDataInformada: return "4";
    case TZIRoTipoDesconto::tdPercentualSobreValorNominalDiaCorrido: return "5";
    case TZIRoTipoDesconto::tdPercentualSobreValorNominalDiaUtil: return "6";
    default: return "0";
  }
}

// Words joined by single blanks, accents removed, ends trimmed.
std::string EnderecoInter(const TZIRoSacado& s) {
  const std::string junto =
      qv::text::RetirarAcentos(s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro + " " + s.Cidade +
                               " " + s.UF);
  std::string r;
  for (const char c : junto) {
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

}  // namespace

TZIRoBancoInter::TZIRoBancoInter(TZIRoBanco& owner) : TZIRoBancoClass(owner) {
  ColunasHeader400 = kHeader400Inter;
  ColunasRetorno400 = kRetorno400Inter;
  MovimentosRemessa = interbs2::kMovimentosRemessa;
  LayoutsRecusados.remessa240 = true;
  LayoutsRecusados.retorno240 = true;
  Digito = 9;
  Nome = "INTER";
  Numero = 77;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 9;
  TamanhoCarteira = 3;
  CodigosMoraAceitos = "012";
}

std::string TZIRoBancoInter::GetLocalPagamento() const { return "Pagavel em qualquer banco até o vencimento."; }

int TZIRoBancoInter::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view, std::string_view) {
  TamanhoMaximoNossoNum = TamanhoInter(carteira);
  return TamanhoMaximoNossoNum;
}

std::string TZIRoBancoInter::NossoNumeroDaCarteira(const TZIRoTitulo& titulo) const {
  return ZerosAEsquerda(titulo.NossoNumero(), TamanhoInter(titulo.Carteira()));
}

std::string TZIRoBancoInter::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  return CalculaDigito(Cedente().Agencia() + titulo.Carteira() + NossoNumeroDaCarteira(titulo), TZIRoFamiliaDigito::F);
}

std::string TZIRoBancoInter::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  // The barcode's 33-43 hold eleven digits: wallet 112's number, any other wallet's ten and its digit, as the
  // remittance registers them; without the digit a wallet-110 slip had a barcode one digit short.
  std::string numero = NossoNumeroDaCarteira(titulo);
  if (Apara(titulo.Carteira()) != "112") numero += CalcularDigitoVerificador(titulo);
  return Cedente().Agencia() + titulo.Carteira() + ZerosAEsquerda(Cedente().CodigoCedente, 7) + numero;
}

std::string TZIRoBancoInter::MontarCodigoBarras(const TZIRoTitulo& titulo) {
  if (NumeroDoTexto(titulo.NossoNumero()).value_or(0) == 0)
    throw EZIRoBoletoException("Banco " + Nome + " Nosso Número não Informado");
  return TZIRoBancoClass::MontarCodigoBarras(titulo);
}

std::string TZIRoBancoInter::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  const TZIRoCedente& c = Cedente();
  const std::string n = NossoNumeroDaCarteira(titulo);
  const std::string digito = titulo.Carteira() == "112" ? n.substr(10, 1) : CalcularDigitoVerificador(titulo);
  return c.Agencia() + c.AgenciaDigito + "/" + titulo.Carteira() + "/" + n.substr(0, 10) + "-" + digito;
}

std::string TZIRoBancoInter::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  const TZIRoCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + c.Conta();
}

std::string TZIRoBancoInter::TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const {
  return interbs2::TipoOcorrenciaToCod(tipo, false);
}

std::string TZIRoBancoInter::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  return interbs2::DescricaoDoCodigo(static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0)));
}

TZIRoTipoOcorrencia TZIRoBancoInter::CodOcorrenciaToTipo(int codigo) const {
  switch (codigo) {
    case 2: return T::toRetornoRegistroConfirmado;
    case 3: return T::toRetornoRegistroRecusado;
    case 6: return T::toRetornoLiquidado;
    case 7: return T::toRetornoBaixaSimples;
    default: return T::toTipoOcorrenciaNenhum;
  }
}

std::string TZIRoBancoInter::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const {
  return interbs2::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

void TZIRoBancoInter::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  std::string campoNossoNumero;
  if (Apara(titulo.Carteira()) == "112") {
    titulo.SetNossoNumero("0");
    campoNossoNumero = titulo.NossoNumero() + "0";
  } else {
    campoNossoNumero = titulo.NossoNumero() + CalcularDigitoVerificador(titulo);
  }
  const bool juros = titulo.ValorMoraJuros > 0;
  const std::string codigoJuros = !juros ? "0" : titulo.CodigoMoraJuros == TZIRoCodigoJuros::cjValorDia ? "1" : "2";
  const std::int64_t valorJuros = juros ? std::llround(titulo.ValorMoraJuros * 100) : 0;
  int diasAposVencimento = 0;
  if (!titulo.DataLimitePagto.IsZero() && !(titulo.DataLimitePagto < titulo.Vencimento())) {
    const int dias = titulo.DataLimitePagto.Serial() - titulo.Vencimento().Serial();
    if (dias == 30 || dias == 60) diasAposVencimento = dias;
  }
  std::string mensagem;
  for (const auto& linha : titulo.Mensagem) mensagem += linha + " ";
  const bool multa = titulo.PercentualMulta > 0;
  const std::int64_t valorMulta = multa ? std::llround(titulo.PercentualMulta * 100) : 0;
  const std::string especie = titulo.EspecieDoc == "DM" ? "01" : titulo.EspecieDoc;
  const std::string pagador = s.Pessoa == TZIRoPessoa::pFisica    ? "01"
                              : s.Pessoa == TZIRoPessoa::pJuridica ? "02"
                                                                   : "99";
  TRegistroCNAB r(400, IdentificaTitulo(&titulo));
  r.Constante(1, 1, "1")
      .Brancos(2, 20)
      .Texto(21, 23, Apara(titulo.Carteira()))
      .Constante(24, 27, "0001")
      .Zeros(28, 37, c.Conta() + c.ContaDigito)
      .Texto(38, 62, titulo.SeuNumero)
      .Brancos(63, 65)
      .Constante(66, 66, !multa ? "0" : titulo.MultaValorFixo ? "1" : "2")
      .Numero(67, 79, titulo.MultaValorFixo ? valorMulta : 0, "PercentualMulta")
      .Numero(80, 83, titulo.MultaValorFixo ? 0 : valorMulta, "PercentualMulta")
      .Data(84, 89, multa ? titulo.DataMulta : Date(), "ddmmyy")
      .Zeros(90, 100, campoNossoNumero.substr(0, 11))
      .Brancos(101, 108)
      .Constante(109, 110, "01")
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Numero(140, 141, diasAposVencimento, "Dias após o vencimento")
      .Brancos(142, 147)
      .TextoDireita(148, 149, especie)
      .Constante(150, 150, "N")
      .Brancos(151, 159)
      .Texto(160, 160, codigoJuros)
      .Numero(161, 173, codigoJuros == "1" ? valorJuros : 0, "ValorMoraJuros")
      .Numero(174, 177, codigoJuros == "2" ? valorJuros : 0, "ValorMoraJuros")
      .Zeros(178, 183, juros ? DefineDataMoraJuros(titulo, "ddmmyy") : std::string())
      .Texto(184, 184, DescontoInter(titulo.TipoDesconto))
      .Valor(185, 197, titulo.ValorDesconto, "ValorDesconto")
      .Constante(198, 201, "0000")
      .Data(202, 207, titulo.ValorDesconto.Raw() > 0 ? titulo.DataDesconto : Date(), "ddmmyy")
      .Valor(208, 220, titulo.ValorAbatimento, "ValorAbatimento")
      .Constante(221, 222, pagador)
      .Zeros(223, 236, SoDigitos(s.CNPJCPF))
      .Texto(237, 276, qv::text::RetirarAcentos(s.NomeSacado))
      .Texto(277, 316, EnderecoInter(s))
      .Zeros(317, 324, SoDigitos(s.CEP))
      .Texto(325, 394, mensagem)
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  aRemessa.push_back(qv::text::Maiusculas(r.Linha()));
}

void TZIRoBancoInter::GerarRegistroTrailler400(std::vector<std::string>& ARemessa) {
  const auto n = static_cast<std::int64_t>(ARemessa.size());
  TRegistroCNAB r(400);
  r.Constante(1, 1, "9")
      .Numero(2, 7, n - 1, "Quantidade de registros")
      .Brancos(8, 394)
      .Numero(395, 400, n + 1, "Sequência do registro");
  ARemessa.push_back(r.Linha());
}

std::string TZIRoBancoInter::CalcularNomeArquivoRemessa() const {
  const TREVuRirovu& b = Componente();
  std::string numero = std::to_string(b.NumeroArquivo < 0 ? 0 : b.NumeroArquivo);
  if (numero.size() < 7) numero.insert(0, 7 - numero.size(), '0');
  return (std::filesystem::path(b.DirArqRemessa) / ("CI400_001_" + numero + ".rem")).string();
}

void TZIRoBancoInter::LerHeaderRetorno400(std::string_view header, std::string_view) {
  Componente().DataArquivo = DataColuna(header, 95, 100);
}

void TZIRoBancoInter::LerDetalheRetorno400(std::string_view header, std::string_view linha, TZIRoTitulo& t) {
  const TREVuRirovu& b = Componente();
  if (b.LeCedenteRetorno) {
    TZIRoCedente& c = Cedente();
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
    // Columns 28-37 hold the account and its digit, as the remittance writes them.
    c.SetAgencia(Coluna(linha, 24, 27));
    c.SetConta(Coluna(linha, 28, 36));
    c.ContaDigito = std::string(Coluna(linha, 37, 37));
  }
  const bool completo = b.LerNossoNumeroCompleto || t.Carteira() == "112";
  t.SetNossoNumero(Coluna(linha, 71, completo ? 81 : 80));
  t.Sacado.NomeSacado = TextoColuna(linha, 182, 221);
  t.Sacado.CNPJCPF = std::string(Apara(Coluna(linha, 227, 240)));
  if (t.OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado)
    t.DescricaoMotivoRejeicaoComando.push_back(TextoColuna(linha, 241, 380));
  t.EspecieDoc = "DM";
}

}  // namespace qv::boleto
