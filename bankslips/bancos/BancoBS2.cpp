#include "bankslips/bancos/BancoBS2.h"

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
using qv::data::Date;
using qv::text::Apara;
using qv::text::RetirarAcentos;
using qv::text::SoDigitos;

// The last ten of the nosso número's eleven digits.
std::string DezDigitosBS2(const TZIRoTitulo& titulo) {
  const std::string n = ZerosAEsquerda(titulo.NossoNumero(), 11);
  return n.substr(n.size() - 10);
}

using R = TCampoRetorno400;

// The detail of BS2's CNAB 400 return. Columns 60-70 hold the number's last ten digits and its check digit, as
// the remittance writes them.
constexpr TColunaRetorno400 kRetorno400BS2[] = {
    {60, 69, R::NossoNumero},     {81, 88, R::DataCredito},       {108, 109, R::Carteira},
    {110, 111, R::Ocorrencia},    {112, 119, R::DataOcorrencia},  {146, 153, R::Vencimento},
    {154, 166, R::ValorDocumento}, {253, 265, R::ValorRecebido},
};

}  // namespace

TZIRoBancoBS2::TZIRoBancoBS2(TZIRoBanco& owner) : TZIRoBancoClass(owner) {
  MovimentosRemessa = interbs2::kMovimentosRemessa;
  ColunasRetorno400 = kRetorno400BS2;
  LayoutsRecusados.remessa240 = true;
  LayoutsRecusados.retorno240 = true;
  Digito = 6;
  Nome = "Banco Bs2";
  Numero = 218;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 8;
  TamanhoCarteira = 2;
  CodigosMoraAceitos = "012";
  LayoutVersaoArquivo = 1;
}

std::string TZIRoBancoBS2::GetLocalPagamento() const { return "Pagável em qualquer banco, mesmo após vencimento"; }

std::string TZIRoBancoBS2::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  TZIRoCalcDigito& m = Modulo();
  ConfiguraFamilia(m, TZIRoFamiliaDigito::C);
  m.Documento = titulo.NossoNumero();
  m.Calcular();
  if (m.ModuloFinal < 2) return LayoutVersaoArquivo < 6 ? "1" : "0";
  return std::to_string(11 - m.ModuloFinal);
}

std::string TZIRoBancoBS2::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return "001" + ZerosAEsquerda(Cedente().CodigoCedente, 10) + DezDigitosBS2(titulo) +
         CalcularDigitoVerificador(titulo) + "8";
}

std::string TZIRoBancoBS2::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  return DezDigitosBS2(titulo) + CalcularDigitoVerificador(titulo);
}

std::string TZIRoBancoBS2::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TZIRoBancoBS2::TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const {
  return interbs2::TipoOcorrenciaToCod(tipo, true);
}

std::string TZIRoBancoBS2::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  return interbs2::DescricaoDoCodigo(static_cast<int>(NumeroDoTexto(TipoOcorrenciaToCod(tipo)).value_or(0)));
}

TZIRoTipoOcorrencia TZIRoBancoBS2::CodOcorrenciaToTipo(int codigo) const {
  switch (codigo) {
    case 2: return T::toRetornoRegistroConfirmado;
    case 3: return T::toRetornoRegistroRecusado;
    case 6: return T::toRetornoLiquidado;
    case 9: return T::toRetornoBaixaManualConfirmada;
    case 10: return T::toRetornoBaixaAutomatica;
    case 99: return T::toRetornoInstrucaoRejeitada;
    default: return T::toTipoOcorrenciaNenhum;
  }
}

std::string TZIRoBancoBS2::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const {
  return interbs2::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

std::string TZIRoBancoBS2::EspecieDocToCod(std::string_view especie) {
  const std::string e = qv::text::Maiusculas(especie);
  return e == "DM" ? "0" : e == "DS" ? "6" : "9";
}

std::string TZIRoBancoBS2::CodToEspecieDoc(std::string_view codigo) {
  switch (NumeroDoTexto(codigo).value_or(0)) {
    case 0: return "DM";
    case 1: return "DS";
    default: return "OUT";
  }
}

void TZIRoBancoBS2::GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) {
  const TZIRoCedente& c = Cedente();
  TRegistroCNAB r(400);
  r.Constante(1, 11, "01REMESSA01")
      .Texto(12, 26, "COBRANCA")
      .Texto(27, 40, SoDigitos(c.CNPJCPF()))
      .Brancos(41, 46)
      .Texto(47, 76, c.Nome)
      .Constante(77, 79, "218")
      .Texto(80, 94, "BS2")
      .Data(95, 102, Date::Hoje(), "ddmmyyyy")
      .ZerosFixos(103, 111)
      .ZerosFixos(112, 119)
      .Zeros(120, 122, DensidadeGravacao.empty() ? "0" : DensidadeGravacao)
      .Brancos(123, 286)
      .Numero(287, 289, LayoutVersaoArquivo, "LayoutVersaoArquivo")
      .Brancos(290, 389)
      .Numero(390, 394, NumeroRemessa, "NumeroRemessa")
      .Constante(395, 400, "000001");
  ARemessa.push_back(qv::text::Maiusculas(r.Linha()));
}

void TZIRoBancoBS2::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const TZIRoCedente& c = Cedente();
  const TZIRoSacado& s = titulo.Sacado;
  const TZIRoSacadoAvalista& a = s.SacadoAvalista;
  const std::string avalista = a.CNPJCPF.empty() ? "0" : a.Pessoa == TZIRoPessoa::pFisica ? "1" : "2";
  const std::string pagador = s.Pessoa == TZIRoPessoa::pFisica    ? "01"
                              : s.Pessoa == TZIRoPessoa::pJuridica ? "02"
                                                                   : "99";
  const std::int64_t multa = std::llround(titulo.PercentualMulta * 100);
  const bool versao1 = LayoutVersaoArquivo <= 1;
  const std::string id = IdentificaTitulo(&titulo);
  TRegistroCNAB r(400, id);
  r.Constante(1, 1, "1")
      .ZerosFixos(2, 11)
      .Brancos(12, 16)
      .Constante(17, 17, avalista)
      .Zeros(18, 31, SoDigitos(a.CNPJCPF))
      .Brancos(32, 34)
      .Texto(35, 59, titulo.SeuNumero)
      .Texto(60, 70, MontarCampoNossoNumero(titulo))
      .Zeros(71, 80, c.CodigoCedente)
      .Brancos(81, 90)
      .Constante(91, 91, titulo.MultaValorFixo ? "1" : "2")
      .Numero(92, 103, titulo.MultaValorFixo ? multa : 0, "PercentualMulta")
      .Numero(104, 107, titulo.MultaValorFixo ? 0 : multa, "PercentualMulta")
      .Zeros(108, 109, Apara(titulo.Carteira()))
      .Constante(110, 111, titulo.OcorrenciaOriginal.Tipo == T::toRemessaBaixar ? "09" : "01")
      .Texto(112, 121, titulo.NumeroDocumento)
      .Data(122, 129, titulo.Vencimento(), "ddmmyyyy")
      .Valor(130, 142, titulo.ValorDocumento(), "ValorDocumento")
      .Brancos(143, 147)
      .Constante(148, 148, versao1 ? "0" : "M")
      .Constante(149, 149, EspecieDocToCod(titulo.EspecieDoc))
      .Constante(150, 150, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "A" : "N")
      .Data(151, 158, titulo.DataDocumento, "ddmmyyyy")
      .Brancos(159, 160)
      .Constante(161, 161, "0")
      .Numero(162, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 181, titulo.ValorDesconto.Raw() > 0 ? titulo.DataDesconto : Date(), "ddmmyyyy")
      .Valor(182, 194, titulo.ValorDesconto, "ValorDesconto");
  if (versao1)
    r.Numero(195, 205, multa, "PercentualMulta").Data(206, 213, titulo.DataLimitePagto, "ddmmyyyy").ZerosFixos(214, 218);
  else
    r.Brancos(195, 205).Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento");
  r.Constante(219, 220, pagador)
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 274, RetirarAcentos(s.NomeSacado))
      .Texto(275, 314, RetirarAcentos(s.Logradouro))
      .Texto(315, 326, RetirarAcentos(s.Bairro))
      .Texto(327, 334, SoDigitos(s.CEP))
      .Texto(335, 349, RetirarAcentos(s.Cidade))
      .Texto(350, 351, RetirarAcentos(s.UF))
      .Texto(352, 391, RetirarAcentos(s.NomeSacado))
      .Constante(392, 393, "00")
      .Constante(394, 394, "0")
      .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 1, "Sequência do registro");
  std::vector<std::string> registros{qv::text::Maiusculas(r.Linha())};
  if (Apara(titulo.Carteira()) == "41") {
    TRegistroCNAB e(400, id);
    e.Constante(1, 1, "2")
        .Texto(2, 121, s.Email)
        .Brancos(122, 350)
        .Zeros(351, 394, titulo.ListaDadosNFe.empty() ? std::string() : titulo.ListaDadosNFe.front().ChaveNFe)
        .Numero(395, 400, static_cast<std::int64_t>(aRemessa.size()) + 2, "Sequência do registro");
    registros.push_back(qv::text::Maiusculas(e.Linha()));
  }
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

std::string TZIRoBancoBS2::CalcularNomeArquivoRemessa() const {
  const TREVuRirovu& b = Componente();
  const std::filesystem::path dir(b.DirArqRemessa);
  if (!b.NomeArqRemessa.empty()) return (dir / b.NomeArqRemessa).string();
  const std::string dia = Date::Hoje().Formata("ddmmyyyy");
  for (int n = 0; n <= 99; ++n) {
    const std::filesystem::path p = dir / ("BS2_REM_" + dia + "_" + ZerosAEsquerda(std::to_string(n), 2) + ".rem");
    std::error_code erro;
    if (!std::filesystem::exists(p, erro)) return p.string();
  }
  throw EZIRoBoletoException("Número máximo de 100 arquivos de remessa do dia alcançado: BS2_REM_" + dia +
                             "_00.rem a BS2_REM_" + dia + "_99.rem já existem em " + b.DirArqRemessa);
}

void TZIRoBancoBS2::LerHeaderRetorno400(std::string_view header, std::string_view) {
  Componente().DataArquivo = DataColuna(header, 95, 102);
}

void TZIRoBancoBS2::LerDetalheRetorno400(std::string_view, std::string_view linha, TZIRoTitulo& t) {
  t.SeuNumero = std::string(Apara(TextoColuna(linha, 120, 129)));
  t.NumeroDocumento = t.SeuNumero;
  t.EspecieDoc = CodToEspecieDoc(Coluna(linha, 175, 175));
}

}  // namespace qv::boleto
