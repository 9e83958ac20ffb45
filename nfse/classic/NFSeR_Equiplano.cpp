// The reader of the Equiplano system's RPS: "rps" with its identification, the provider, the taker, one
// service of the list and the withholdings.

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

// "0701" and "7" -> "07.01", "1401" -> "14.01", nothing -> "00.01".
std::string CodigoDoItemEquiplano(std::string_view codigo) {
  int n = leitura::InteiroOuZero(qv::text::SoDigitos(codigo));
  if (n < 100) n = n * 100 + 1;
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d", n);
  const std::string s = texto;
  return s.substr(0, 2) + "." + s.substr(2, 2);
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
    NFSe.Servico.ItemListaServico = CodigoDoItemEquiplano(item + subitem);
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

}  // namespace nfse::classic
