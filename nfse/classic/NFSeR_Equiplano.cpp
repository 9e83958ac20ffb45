// The readers of the Equiplano system: its RPS, "rps" with its identification, the provider, the taker,
// one service of the list and the withholdings; and its note, in the full form ("nfse") or the short one
// ("nfs"), which carries the provider and the values itself.

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace nfse::classic {

namespace {

// Trimmed and padded to two characters with "0" on the left; a longer text keeps its first two.
std::string DoisDigitosEquiplano(std::string_view texto) {
  std::string s(qv::text::Apara(texto));
  if (s.size() > 2) return s.substr(0, 2);
  return std::string(2 - s.size(), '0') + s;
}

}  // namespace

bool TNFSeR::LerRPS_Equiplano() {
  NFSe.IdentificacaoRps.Numero = Str("nrRps");
  NFSe.IdentificacaoRps.Serie = Str("nrEmissorRps");
  NFSe.DataEmissao = DataHora("dtEmissaoNfs");
  NFSe.DataEmissaoRps = Data("dtEmissaoRps");
  bool ok = false;
  NFSe.NaturezaOperacao = pnfsConversao::StrToNaturezaOperacao(ok, Str("NaturezaOperacao"));
  TValores& v = NFSe.Servico.Valores;
  v.IssRetido = pnfsConversao::StrToSituacaoTributaria(ok, Str("isIssRetido"), proNenhum);
  v.ValorLiquidoNfse = Moeda("vlLiquidoRps");

  // The groups sit right under "rps": when no enclosing group was taken, they are looked for in the
  // whole text, so that a bare RPS loses neither its provider nor its taker.
  const auto grupo = [this](std::string_view tag) { return Extrai(2, tag) || Extrai(1, tag); };

  if (grupo("prestadorServico")) {
    TDadosPrestador& p = NFSe.PrestadorServico;
    p.RazaoSocial = Str("nmPrestador");
    p.IdentificacaoPrestador.Cnpj = Str("nrDocumento");
    p.IdentificacaoPrestador.InscricaoMunicipal = Str("nrInscricaoMunicipal");
    p.Endereco.Endereco = Str("dsEndereco");
    p.Endereco.Numero = Str("nrEndereco");
    p.Endereco.xPais = Str("nmPais");
    p.Endereco.xMunicipio = Str("nmCidade");
    p.Endereco.Bairro = Str("nmBairro");
    p.Endereco.UF = Str("nmUf");
    p.Endereco.CEP = Str("nrCep");
  }
  if (grupo("tomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = Str("nrDocumento");
    t.IdentificacaoTomador.DocTomadorEstrangeiro = Str("dsDocumentoEstrangeiro");
    t.IdentificacaoTomador.InscricaoEstadual = Str("nrInscricaoEstadual");
    t.RazaoSocial = Str("nmTomador");
    t.Endereco.Endereco = Str("dsEndereco");
    t.Endereco.Numero = Str("nrEndereco");
    t.Endereco.Complemento = Str("dsComplemento");
    t.Endereco.Bairro = Str("nmBairro");
    t.Endereco.CodigoMunicipio = Str("nrCidadeIbge");
    t.Endereco.UF = Str("nmUf");
    t.Endereco.xPais = Str("nmPais");
    t.Endereco.CEP = Str("nrCep");
    t.Contato.Telefone = Str("nrTelefone");
    t.Contato.Email = Str("dsEmail");
  }
  if (grupo("listaServicos")) {
    const std::string subitem = DoisDigitosEquiplano(Str("nrServicoSubItem"));
    const std::string item = DoisDigitosEquiplano(Str("nrServicoItem"));
    NFSe.Servico.ItemListaServico = leitura::CodigoDoItem(item + subitem);
    const std::string codigo = qv::text::SoDigitos(NFSe.Servico.ItemListaServico);
    NFSe.Servico.xItemListaServico = TabServicosExt ? pnfsConversao::DescricaoServicoDoArquivoTab(codigo)
                                                    : pnfsConversao::CodigoItemServicoToDescricao(codigo);
    v.ValorServicos = Moeda("vlServico");
    v.Aliquota = Real3("vlAliquota");
    v.ValorDeducoes = Moeda("vlDeducao");
    v.JustificativaDeducao = Str("dsJustificativaDeducao");
    v.BaseCalculo = Moeda("vlBaseCalculo");
    v.ValorIss = Moeda("vlIssServico");
    NFSe.Servico.Discriminacao = Str("dsDiscriminacaoServico");
  }
  if (grupo("retencoes")) {
    v.ValorCofins = Moeda("vlCofins");
    v.ValorCsll = Moeda("vlCsll");
    v.ValorInss = Moeda("vlInss");
    v.ValorIr = Moeda("vlIrrf");
    v.ValorPis = Moeda("vlPis");
    v.ValorIssRetido = Moeda("vlIss");
    v.AliquotaCofins = Moeda("vlAliquotaCofins");
    v.AliquotaCsll = Moeda("vlAliquotaCsll");
    v.AliquotaInss = Moeda("vlAliquotaInss");
    v.AliquotaIr = Moeda("vlAliquotaIrrf");
    v.AliquotaPis = Moeda("vlAliquotaPis");
  }
  return true;
}

bool TNFSeR::LerNFSe_Equiplano() {
  Leitor.Grupo = Leitor.Arquivo;
  const std::string_view texto = Leitor.Arquivo;
  const bool completa = texto.find("<nfse>") != std::string_view::npos;
  if (!completa && texto.find("<nfs") == std::string_view::npos) return false;

  // The cancellation is looked for in the whole text in both forms: the enclosing groups its deeper
  // search counts on are not taken by this reader, and a cancelled note must not read as a valid one.
  const auto cancelamento = [this] {
    if (!Extrai(1, "cancelamento") && !Extrai(3, "cancelamento")) return;
    NFSe.NfseCancelamento.DataHora = DataHora("dtCancelamento");
    NFSe.MotivoCancelamento = Str("dsCancelamento");
    NFSe.Status = srCancelado;
    NFSe.Cancelada = snSim;
  };

  NFSe.Numero = Str(completa ? "nrNfse" : "nrNfs");
  NFSe.CodigoVerificacao = Str("cdAutenticacao");
  NFSe.DataEmissao = DataHora("dtEmissaoNfs");
  NFSe.IdentificacaoRps.Numero = Str("nrRps");
  if (!completa) {
    // Read from the whole text: a name the taker's group shares gives the provider's, which comes first.
    TDadosPrestador& p = NFSe.PrestadorServico;
    p.RazaoSocial = Str("nmPrestador");
    p.NomeFantasia = p.RazaoSocial;
    p.Endereco.Endereco = Str("dsEndereco");
    p.Endereco.Numero = Str("nrEndereco");
    p.Endereco.Bairro = Str("nmBairro");
    p.Endereco.UF = Str("nmUf");
    p.Endereco.CEP = Str("nrCEP");
    p.Endereco.xMunicipio = Str("nmCidade");
    p.Endereco.xPais = Str("nmPais");
    p.IdentificacaoPrestador.Cnpj = Str("nrDocumento");
    p.IdentificacaoPrestador.InscricaoMunicipal = Str("nrInscricaoMunicipal");
    NFSe.Servico.Discriminacao = Str("dsDiscriminacaoServico");
    TValores& v = NFSe.Servico.Valores;
    v.ValorServicos = Moeda("vlServico");
    v.Aliquota = Real3("vlAliquota");
    v.ValorIss = Moeda("vlImposto");
    v.BaseCalculo = Moeda("vlBaseCalculo");
    if (Str("isIssRetido") == "Sim") v.ValorIssRetido = Moeda("vlImposto");
    v.ValorPis = Moeda("vlPis");
    v.ValorCofins = Moeda("vlCofins");
    v.ValorIr = Moeda("vlAliquotaIrpj");
    v.ValorCsll = Moeda("vlCsll");
    v.ValorInss = Moeda("vlInss");
  }
  cancelamento();

  if (Extrai(1, "tomadorServico")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("nmTomador");
    t.IdentificacaoTomador.CpfCnpj = Str("nrDocumento");
    t.Endereco.Endereco = Str("dsEndereco");
    t.Endereco.Numero = Str("nrEndereco");
    t.Endereco.xPais = Str("nmPais");
    t.Endereco.xMunicipio = Str("nmCidade");
    t.Endereco.CodigoMunicipio = Str("cdIbge");
    t.Endereco.Bairro = Str("nmBairro");
    t.Endereco.UF = Str("nmUf");
    t.Endereco.CEP = Str("nrCep");
  }
  return true;
}

}  // namespace nfse::classic
