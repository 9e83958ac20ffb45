#include "bankslips/bancos/BancoIndustrialBrasil.h"

#include "bankslips/ArquivoRetorno.h"
#include "bankslips/Banco.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoDaycoval.h"
#include "bankslips/bancos/BancoFibra.h"
#include "bankslips/bancos/BancoItau.h"
#include "bankslips/bancos/BancoOriginal.h"
#include "platform/text/Texto.h"

#include <cmath>

namespace qv::boleto {

namespace {

using T = TZIRoTipoOcorrencia;
using qv::data::Date;
using qv::text::Apara;
using qv::text::RetirarAcentos;
using qv::text::SoDigitos;

struct IndustrialRemessa {
  TZIRoTipoOcorrencia tipo;
  std::string_view codigo;
};
constexpr IndustrialRemessa kIndustrialRemessa[] = {
    {T::toRemessaBaixar, "02"},           {T::toRemessaConcederAbatimento, "04"},
    {T::toRemessaCancelarAbatimento, "05"}, {T::toRemessaAlterarVencimento, "06"},
    {T::toRemessaProtestar, "09"},        {T::toRemessaNaoProtestar, "10"},
    {T::toRemessaSustarProtesto, "18"},   {T::toRemessaAlterarValorTitulo, "47"},
};

struct IndustrialEspecie {
  std::string_view sigla;
  std::string_view codigo;
};
constexpr IndustrialEspecie kIndustrialEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"},
                                                     {"RC", "05"}, {"AS", "08"}, {"DS", "12"},  {"CC", "31"},
                                                     {"OUT", "99"}};
constexpr IndustrialEspecie kIndustrialEspeciesRetorno[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"},
                                                            {"LC", "04"}, {"RC", "05"}, {"AS", "08"},
                                                            {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};

std::string EnderecoIndustrial(const TZIRoPessoaEndereco& p) {
  return RetirarAcentos(p.Logradouro) + " " + p.Numero + " " + p.Complemento;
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

TZIRoBancoIndustrialBrasil::TZIRoBancoIndustrialBrasil(TZIRoBanco& owner) : TZIRoBancoClass(owner) {
  ColunasHeader400 = daycoval::kColunasHeader400;
  ColunasRetorno400 = kRetorno400Industrial;
  LayoutsRecusados.remessa240 = true;
  Nome = "BCO INDUSTRIAL";
  Numero = 604;
  Digito = 1;
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
}

std::string TZIRoBancoIndustrialBrasil::GetLocalPagamento() const { return "Pagavel em qualquer banco até o vencimento."; }

std::string TZIRoBancoIndustrialBrasil::DefineCarteiraBoleto(const TZIRoTitulo& titulo) {
  if (titulo.Carteira() == "D") return "110";
  // Numeric wallets are held zero-filled to three digits: wallet 4 is "004" there.
  switch (NumeroDoTexto(titulo.Carteira()).value_or(0)) {
    case 4: return "110";
    case 6: return "121";
    default: return titulo.Carteira();
  }
}

std::string TZIRoBancoIndustrialBrasil::CalcularDigitoVerificador(const TZIRoTitulo& titulo) {
  return itau::DigitoModulo10(Modulo(),
                              Cedente().Agencia() + titulo.Carteira() + ZerosAEsquerda(titulo.NossoNumero(), 10));
}

std::string TZIRoBancoIndustrialBrasil::DefineCampoLivreCodigoBarras(const TZIRoTitulo& titulo) {
  return ZerosAEsquerda(Cedente().Agencia(), 4) + ZerosAEsquerda(DefineCarteiraBoleto(titulo), 3) +
         ZerosAEsquerda(Cedente().Operacao, 7) + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         CalcularDigitoVerificador(titulo);
}

std::string TZIRoBancoIndustrialBrasil::MontarCampoNossoNumero(const TZIRoTitulo& titulo) {
  if (titulo.Carteira() != "121" && titulo.Carteira() != "110")
    throw EZIRoBoletoException("Carteira Inválida.\r\nUtilize \"121 ou 110\"");
  const TZIRoCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + titulo.Carteira() + "/" + ZerosAEsquerda(titulo.NossoNumero(), 10) +
         "-" + CalcularDigitoVerificador(titulo);
}

std::string TZIRoBancoIndustrialBrasil::MontarCampoCodigoCedente(const TZIRoTitulo&) {
  const TZIRoCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

TZIRoTipoOcorrencia TZIRoBancoIndustrialBrasil::CodOcorrenciaToTipo(int codigo) const {
  return original::CodOcorrenciaToTipo(codigo);
}

std::string TZIRoBancoIndustrialBrasil::TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const {
  return original::TipoOcorrenciaToDescricao(tipo);
}

std::string TZIRoBancoIndustrialBrasil::CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo,
                                                                     std::string_view codigo) const {
  return original::CodMotivoRejeicaoToDescricao(tipo, codigo);
}

std::string industrial::Detalhe400(const TZIRoCedente& c, const TZIRoTitulo& titulo, const TDetalhe400& banco,
                                   std::string_view id, std::int64_t sequencia) {
  const TZIRoSacado& s = titulo.Sacado;
  const TZIRoSacadoAvalista& a = s.SacadoAvalista;
  const bool avalista = !a.CNPJCPF.empty();
  const std::string codigoMulta = titulo.MultaValorFixo ? "1" : titulo.PercentualMulta > 0 ? "2" : "0";
  const std::int64_t valorMulta =
      codigoMulta == "1"   ? std::llround(titulo.ValorDocumento().ToDouble() * titulo.PercentualMulta)
      : codigoMulta == "2" ? std::llround(titulo.PercentualMulta * 10000)
                           : 0;
  std::string carteira = "0";
  switch (NumeroDoTexto(titulo.Carteira()).value_or(0)) {
    case 4: case 110: carteira = "4"; break;
    case 6: case 121: carteira = "6"; break;
    default: break;
  }
  int diasProtesto = titulo.DiasDeProtesto();
  if (diasProtesto == 0 && !titulo.DataProtesto().IsZero())
    diasProtesto = titulo.DataProtesto().Serial() - titulo.Vencimento().Serial();
  TRegistroCNAB r(400, id);
  r.Constante(1, 1, "1")
      .Constante(2, 3, avalista ? (a.Pessoa == TZIRoPessoa::pFisica ? "03" : "04")
                                : (c.TipoInscricao == TZIRoPessoa::pFisica ? "01" : "02"))
      .Zeros(4, 17, SoDigitos(avalista ? a.CNPJCPF : c.CNPJCPF()))
      .Texto(18, 37, banco.empresa)
      .Texto(38, 62, titulo.SeuNumero)
      .Zeros(63, 72, titulo.NossoNumero())
      .Texto(73, 73, banco.digito)
      .Brancos(74, 89)
      .Constante(90, 90, codigoMulta)
      .Numero(91, 103, valorMulta, "PercentualMulta")
      .Constante(104, 105, valorMulta > 0 ? "01" : "00")
      .Brancos(106, 107)
      .Constante(108, 108, carteira)
      .Texto(109, 110, banco.movimento)
      .Texto(111, 120, titulo.NumeroDocumento)
      .Data(121, 126, titulo.Vencimento(), "ddmmyy")
      .Valor(127, 139, titulo.ValorDocumento(), "ValorDocumento")
      .Constante(140, 142, banco.numero)
      .ZerosFixos(143, 147)
      // A species of another length than two is blank-filled or cut to its columns.
      .Texto(148, 149, banco.especie)
      .Constante(150, 150, titulo.Aceite == TZIRoAceiteTitulo::atSim ? "A" : "N")
      .Data(151, 156, titulo.DataDocumento, "ddmmyy")
      .Constante(157, 158, diasProtesto > 0 ? "00" : "10")
      .Constante(159, 160, "00")
      .Numero(161, 173, std::llround(titulo.ValorMoraJuros * 100), "ValorMoraJuros")
      .Data(174, 179, titulo.DataDesconto, "ddmmyy")
      .Valor(180, 192, titulo.ValorDesconto, "ValorDesconto")
      .Valor(193, 205, titulo.ValorIOF, "ValorIOF")
      .Valor(206, 218, titulo.ValorAbatimento, "ValorAbatimento")
      .Constante(219, 220, s.Pessoa == TZIRoPessoa::pFisica ? "01" : "02")
      .Zeros(221, 234, SoDigitos(s.CNPJCPF))
      .Texto(235, 264, RetirarAcentos(s.NomeSacado))
      .Brancos(265, 274)
      .Texto(275, 314, EnderecoIndustrial(s))
      .Texto(315, 326, RetirarAcentos(s.Bairro))
      .Zeros(327, 334, SoDigitos(s.CEP))
      .Texto(335, 349, RetirarAcentos(s.Cidade))
      .Texto(350, 351, RetirarAcentos(s.UF))
      .TextoDireita(352, 381, a.NomeAvalista)
      .Brancos(382, 391)
      .Numero(392, 393, diasProtesto > 0 ? diasProtesto : 0, "DiasDeProtesto")
      .Constante(394, 394, "0")
      .Numero(395, 400, sequencia, "Sequência do registro");
  return qv::text::Maiusculas(r.Linha());
}

std::string industrial::BeneficiarioFinal400(const TZIRoTitulo& titulo, std::string_view id, std::int64_t sequencia) {
  const TZIRoSacadoAvalista& a = titulo.Sacado.SacadoAvalista;
  if (a.CNPJCPF.empty()) return {};
  TRegistroCNAB g(400, id);
  g.Constante(1, 1, "5")
      .Brancos(2, 121)
      .Constante(122, 123, a.Pessoa == TZIRoPessoa::pFisica ? "03" : "04")
      .Zeros(124, 137, SoDigitos(a.CNPJCPF))
      .Texto(138, 177, EnderecoIndustrial(a))
      .Texto(178, 189, RetirarAcentos(a.Bairro))
      .Zeros(190, 197, SoDigitos(a.CEP))
      .Texto(198, 212, RetirarAcentos(a.Cidade))
      .Texto(213, 214, RetirarAcentos(a.UF))
      .Brancos(215, 394)
      .Numero(395, 400, sequencia, "Sequência do registro");
  return qv::text::Maiusculas(g.Linha());
}

void TZIRoBancoIndustrialBrasil::GerarRegistroTransacao400(TZIRoTitulo& titulo, std::vector<std::string>& aRemessa) {
  const std::string id = IdentificaTitulo(&titulo);
  std::string especie = titulo.EspecieDoc;
  for (const auto& e : kIndustrialEspecies)
    if (e.sigla == titulo.EspecieDoc) especie = std::string(e.codigo);
  std::string movimento = "01";
  for (const auto& l : kIndustrialRemessa)
    if (l.tipo == titulo.OcorrenciaOriginal.Tipo) movimento = std::string(l.codigo);
  const std::string digito = CalcularDigitoVerificador(titulo);
  // Every record is built before any is appended: a title that fails adds nothing.
  std::vector<std::string> registros;
  const auto proxima = [&] { return static_cast<std::int64_t>(aRemessa.size() + registros.size()) + 1; };
  registros.push_back(industrial::Detalhe400(
      Cedente(), titulo, {Cedente().CodigoCedente, "604", movimento, especie, digito}, id, proxima()));
  if (std::string g = industrial::BeneficiarioFinal400(titulo, id, proxima()); !g.empty())
    registros.push_back(std::move(g));
  for (auto& nfe : fibra::RegistrosNFe(titulo, id, proxima() - 1)) registros.push_back(std::move(nfe));
  aRemessa.insert(aRemessa.end(), registros.begin(), registros.end());
}

void TZIRoBancoIndustrialBrasil::LerHeaderRetorno400(std::string_view header, std::string_view detalhe) {
  TREVuRirovu& b = Componente();
  TZIRoCedente& c = Cedente();
  if (b.LeCedenteRetorno) {
    c.Nome = std::string(Apara(TextoColuna(header, 47, 76)));
    try {
      c.SetCNPJCPF(Apara(Coluna(detalhe, 4, 17)));
    } catch (const EZIRoBoletoException&) {
    }
    c.CodigoCedente = std::string(Apara(TextoColuna(detalhe, 18, 37)));
  }
  const std::string codigo = TextoColuna(detalhe, 18, 37);
  if (Apara(c.CodigoCedente) != Apara(codigo))
    throw EZIRoBoletoException("O Código de cedente do arquivo " + codigo + " não é o mesmo do componente " +
                               c.CodigoCedente + ".");
  b.DataArquivo = DataColuna(header, 95, 100);
  c.TipoInscricao = NumeroColuna(detalhe, 2, 3) == 1 ? TZIRoPessoa::pFisica : TZIRoPessoa::pJuridica;
}

void TZIRoBancoIndustrialBrasil::ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const {
  original::CaracTitulo(linha, numeroLinha);
}

void TZIRoBancoIndustrialBrasil::LerDetalheRetorno400(std::string_view, std::string_view linha, TZIRoTitulo& t) {
  if (const auto carac = original::CaracTitulo(linha, 0)) t.CaracTitulo = *carac;
  MotivosRecusa400(t, linha);
  t.EspecieDoc.clear();
  const auto especie = NumeroColuna(linha, 174, 175, -1);
  for (const auto& e : kIndustrialEspeciesRetorno)
    if (static_cast<std::int64_t>(NumeroDoTexto(e.codigo).value_or(0)) == especie) t.EspecieDoc = std::string(e.sigla);
}

}  // namespace qv::boleto
