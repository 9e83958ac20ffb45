// The reader of the Elotech note: an "NFe" (or "CompNfse") with its header and values, and the groups of
// the note's and the RPS's keys, the provider and the taker.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace lr = leitura;

namespace {

// The address group holds an element of its own name: read from the parent, the street comes after the
// inner opening tag, whose ten characters are always dropped.
std::string RuaAninhada(const std::string& lido) { return lido.size() > 10 ? lido.substr(10, 125) : std::string(); }

}  // namespace

bool TNFSeR::LerNFSe_Elotech() {
  if (!Extrai(1, "NFe") && !Extrai(1, "CompNfse")) return false;
  NFSe.dhRecebimento = dfe::Agora();
  NFSe.DataEmissao = Data("DataEmissao");
  const bool cancelada = Str("StatusNFe") == "C";
  NFSe.Status = cancelada ? srCancelado : srNormal;
  NFSe.Cancelada = cancelada ? snSim : snNao;
  NFSe.TipoTributacaoRPS = lr::Converte(pnfsConversao::StrToTTributacaoRPS, Str("TributacaoNFe"));
  NFSe.OptanteSimplesNacional = Str("OpcaoSimples") == "0" ? snNao : snSim;
  TValoresNfse& vn = NFSe.ValoresNfse;
  vn.ValorLiquidoNfse = vn.BaseCalculo = Moeda("ValorServicos");
  vn.Aliquota = Real3("AliquotaServicos");
  vn.ValorIss = Moeda("ValorISS");
  NFSe.Servico.ItemListaServico = Str("CodigoServico");
  NFSe.Servico.Discriminacao = Str("Discriminacao");
  LerItemListaServico();

  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = v.BaseCalculo = Moeda("ValorServicos");
  v.Aliquota = Real3("AliquotaServicos");
  v.ValorIss = Moeda("ValorISS");
  v.ValorPis = Moeda("ValorPis");
  v.ValorCofins = Moeda("ValorCofins");
  v.ValorInss = Moeda("ValorInss");
  v.ValorIr = Moeda("ValorIr");
  v.ValorCsll = Moeda("ValorCsll");
  v.IssRetido = Str("ISSRetido") == "false" ? stNormal : stRetencao;
  lr::LiquidoSemRetencoes(v);
  NFSe.PrestadorServico.Contato.Email = Str("EmailPrestador");
  NFSe.PrestadorServico.Contato.Telefone = Str("TelefonePrestador");
  NFSe.Tomador.RazaoSocial = Str("RazaoSocialTomador");
  NFSe.Tomador.Contato.Email = Str("EmailTomador");
  NFSe.Tomador.Contato.Telefone = Str("TelefoneTomador");

  if (Extrai(2, "ChaveNFe")) {
    NFSe.Numero = Str("NumeroNFe");
    NFSe.CodigoVerificacao = Str("CodigoVerificacao");
  }
  if (Extrai(2, "ChaveRPS")) {
    NFSe.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = Str("InscricaoPrestador");
    NFSe.IdentificacaoRps.Numero = Str("NumeroRPS");
    NFSe.IdentificacaoRps.Serie = Str("SerieRPS");
    NFSe.IdentificacaoRps.Tipo = trRPS;
    if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  }
  if (Extrai(2, "IdentificacaoPrestador")) {
    NFSe.PrestadorServico.IdentificacaoPrestador.Cnpj = Str("CNPJ");
    NFSe.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = Str("InscricaoMunicipal");
  }
  if (Extrai(2, "DadosPrestador")) {
    TDadosPrestador& p = NFSe.PrestadorServico;
    p.RazaoSocial = Str("RazaoSocial");
    p.Endereco.Endereco = RuaAninhada(Str("Endereco"));
    p.Endereco.Numero = Str("Numero");
    p.Endereco.Bairro = Str("Bairro");
    p.Endereco.xMunicipio = Str("CidadeNome");
    p.Endereco.UF = Str("UF");
    p.Endereco.CEP = Str("CEP");
  }
  if (Extrai(2, "IdentificacaoTomador")) NFSe.Tomador.IdentificacaoTomador.CpfCnpj = Str("CNPJ");
  if (Extrai(2, "Tomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("RazaoSocial");
    t.Endereco.Endereco = RuaAninhada(Str("Endereco"));
    t.Endereco.Numero = Str("Numero");
    t.Endereco.Bairro = Str("Bairro");
    t.Endereco.UF = Str("UF");
    t.Endereco.CEP = Str("CEP");
    t.Endereco.xMunicipio = Str("CidadeNome");
    t.Endereco.CodigoMunicipio = Str("CodigoMunicipio");
  }
  return true;
}

}  // namespace nfse::classic
