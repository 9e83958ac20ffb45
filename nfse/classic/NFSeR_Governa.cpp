// The readers of the Governa system: the RPS batch it is sent (the issuer's keys and the RPS number) and
// the note its query returns, amounts in the system's number format and one entry per service item.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"

namespace nfse::classic {

namespace lr = leitura;

namespace {

dfe::TDateTime Hoje() { return dfe::DatePart(dfe::Agora()); }

}  // namespace

Currency TNFSeR::MoedaDoSistema(std::string_view tag) {
  return qv::data::ValorDoCampo(lr::NumeroDoSistema(Str(tag)), tag);
}

bool TNFSeR::LerRPS_Governa() {
  // The batch under Governa's own names (tcLoteRps, tsCodCadBic) or, as files of before were written, bare.
  const bool nomesDoSistema = Extrai(1, "tcLoteRps");
  const std::string g = nomesDoSistema ? "tc" : "", c = nomesDoSistema ? "ts" : "";
  if (!nomesDoSistema && !Extrai(1, "LoteRps")) return false;
  NFSe.Prestador.InscricaoMunicipal = Str(c + "CodCadBic");
  NFSe.Prestador.ChaveAcesso = Str(c + "ChvAcs");
  if (!Extrai(2, g + "Rps")) return false;
  NFSe.dhRecebimento = Hoje();
  NFSe.CodigoVerificacao = Str(c + "CodVer");
  NFSe.IdentificacaoRps.Numero = Str(c + "NumRps");
  return true;
}

bool TNFSeR::LerNFSe_Governa() {
  NFSe.dhRecebimento = Hoje();
  // The query's reply group, which the frame made current.
  NFSe.Prestador.InscricaoMunicipal = Str("CodCadBic");
  NFSe.Prestador.ChaveAcesso = Str("ChvAcs");
  NFSe.Numero = Str("NumNot");
  NFSe.IdentificacaoRps.Numero = Str("NumRps");
  NFSe.CodigoVerificacao = Str("CodVer");
  if (!Extrai(1, "Nfse")) return true;

  NFSe.Numero = Str("NumNot");
  NFSe.IdentificacaoRps.Numero = Str("NumRps");
  NFSe.CodigoVerificacao = Str("CodVer");
  TDadosPrestador& p = NFSe.PrestadorServico;
  p.RazaoSocial = Str("RzSocialPr");
  p.IdentificacaoPrestador.Cnpj = Str("CNPJPr");
  p.IdentificacaoPrestador.InscricaoEstadual = Str("IEPr");
  p.IdentificacaoPrestador.InscricaoMunicipal = Str("CodCadBic");
  p.Endereco.Endereco = Str("EndLogradouroPr");
  p.Endereco.Numero = Str("EndNumeroPr");
  p.Endereco.Bairro = Str("EndBairroPr");
  p.Endereco.Complemento = Str("EndComplPr");
  p.Endereco.xMunicipio = Str("EndCidadePr");
  p.Endereco.CEP = Str("EndCEPPr");
  p.Endereco.UF = Str("EndUFPr");
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = MoedaDoSistema("VlrUnt");
  v.ValorPis = MoedaDoSistema("VlrPIS");
  v.ValorCofins = MoedaDoSistema("VlrCofins");
  v.ValorInss = MoedaDoSistema("VlrINSS");
  v.ValorIr = MoedaDoSistema("VlrIR");
  NFSe.DataEmissao = Data("DtemiNfse");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Str("NomTmd");
  t.IdentificacaoTomador.CpfCnpj = Str("NumDocTmd");
  NFSe.TipoRecolhimento = Str("TipRec");
  t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadual");
  NFSe.OutrasInformacoes = Str("Obs");
  t.Endereco.Endereco = Str("DesEndTmd");
  t.Endereco.Bairro = Str("NomBaiTmd");
  t.Endereco.xMunicipio = Str("NomCidTmd");
  t.Endereco.UF = Str("CodEstTmd");
  t.Endereco.CEP = Str("CEPTmd");
  NFSe.Competencia = Str("DtemiNfse");
  NFSe.Servico.CodigoCnae = Str("CodAti");
  NFSe.Servico.Discriminacao = Str("DesSvc");
  NFSe.Servico.Descricao = Str("DescricaoServ");

  // The items are sought in the whole text; the net value adds their totals to what the note held.
  for (int k = 1; Extrai(1, "ItemNfse", k); ++k) {
    TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
    i.Descricao = Str("DesSvc");
    const double quantidade = lr::NumeroDoSistema(Str("QdeSvc"));
    i.Quantidade = Currency::FromDouble(quantidade);
    const double unitario = lr::NumeroDoSistema(Str("VlrUnt"));
    i.ValorUnitario = Currency::FromDouble(unitario);
    i.ValorTotal = Currency::FromDouble(quantidade * unitario);
  }
  for (int k = 0; k < NFSe.Servico.ItemServico.Count(); ++k)
    v.ValorLiquidoNfse += NFSe.Servico.ItemServico.Items(k).ValorTotal;
  return true;
}

}  // namespace nfse::classic
