// The reader of the Assessor Público system's record: one flat "NOTA" holding the note's and the RPS's data,
// the issuer's fields named "PREST…" and the taker's "TOM…", and the service lines in "SERVICOS".

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"

namespace nfse::classic {

namespace lr = leitura;

bool TNFSeR::LerRPS_AssessorPublico() {
  // Without "NOTA" every field reads empty and is set so, as the system's record would give it.
  Extrai(1, "NOTA");
  NFSe.Link = Str("LINK");
  NFSe.NumeroLote = Str("LOTE");
  NFSe.Numero = Str("COD");
  NFSe.IdentificacaoRps.Numero = Str("RPS");
  NFSe.IdentificacaoRps.Serie = Str("SEQUENCIA");
  NFSe.Competencia = Str("MESCOMP") + "/" + Str("ANOCOMP");
  NFSe.CodigoVerificacao = Str("RPS");
  // The year ends after its four digits: the time may follow it with no blank.
  std::string emissao = Str("DATA") + Str("HORA");
  if (emissao.size() > 10 && emissao[2] == '/' && emissao[10] != ' ') emissao.insert(10, " ");
  NFSe.DataEmissao = lr::DataComFormato(emissao, "DD/MM/YYYY hh:nn:ss");
  NFSe.Servico.Discriminacao = Str("OBSSERVICO");
  TValores& v = NFSe.Servico.Valores;
  if (Str("RETIDO") == "N") v.IssRetido = stNormal;
  NFSe.Servico.ItemListaServico = Str("ATIVCOD");
  NFSe.Servico.xItemListaServico = Str("ATIVDESC");

  v.BaseCalculo = Moeda("BASECALC");
  v.ValorServicos = Moeda("VALORTOTALSERVICOS");
  v.ValorIss = Moeda("IMPOSTO");
  v.ValorDeducoes = Moeda("DEDUCAO");
  v.valorOutrasRetencoes = Moeda("RETENCAO");
  v.ValorPis = Moeda("PIS");
  v.ValorCofins = Moeda("COFINS");
  v.ValorInss = Moeda("INSS");
  v.ValorIr = Moeda("IR");
  v.ValorCsll = Moeda("CSLL");
  for (const char* outro : {"ICMS", "IOF", "CIDE", "OUTROSTRIBUTOS", "OUTRASRETENCOES", "IPI"})
    v.OutrasRetencoes += Moeda(outro);
  v.Aliquota = dfe::ParaDouble(Leitor.rCampo(dfeConversao::tcDe4, "ALIQUOTA"));
  // The taker's municipality stands for the place of the service.
  NFSe.Servico.CodigoMunicipio = Str("TOMMUNICIPIOCOD");
  NFSe.Servico.MunicipioIncidencia = Inteiro("TOMMUNICIPIOCOD");

  const std::string im = Str("PRESTCODMOBILIARIO");
  NFSe.Prestador.InscricaoMunicipal = im;
  TDadosPrestador& p = NFSe.PrestadorServico;
  p.IdentificacaoPrestador.InscricaoMunicipal = im;
  const std::string cnpj = Str("PRESTCPFCNPJ");
  NFSe.Prestador.Cnpj = cnpj;
  p.IdentificacaoPrestador.Cnpj = cnpj;
  p.RazaoSocial = p.NomeFantasia = Str("PRESTNOMERAZAO");
  p.Endereco.Endereco = Str("PRESTPREFIXODESC") + " " + Str("PRESTLOGDESC") + ", " + Str("PRESTNUMERO");
  p.Endereco.Bairro = Str("PRESTBAIRRODESC");
  p.Endereco.CodigoMunicipio = Str("PRESTMUNICIPIOCOD");
  p.Endereco.xMunicipio = Str("PRESTMUNICIPIODESC");
  p.Endereco.UF = Str("PRESTMUNICIPIOUF");
  p.Endereco.CEP = Str("PRESTCEP");
  NFSe.OptanteSimplesNacional = Str("PRESTSUPERSIMP") == "S" ? snSim : snNao;

  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = Str("TOMCPFCNPJ");
  t.IdentificacaoTomador.InscricaoMunicipal = Str("TOMINSCRICAOMUN");
  t.RazaoSocial = Str("TOMNOMERAZAO");
  t.Endereco.Endereco = Str("TOMLOGDESC");
  t.Endereco.Numero = Str("TOMNUMERO");
  t.Endereco.Complemento.clear();
  t.Endereco.Bairro = Str("TOMBAIRRODESC");
  t.Endereco.CodigoMunicipio = Str("TOMMUNICIPIOCOD");
  t.Endereco.UF = Str("TOMMUNICIPIOUF");
  t.Endereco.CEP = Str("TOMCEP");
  t.Contato.Telefone.clear();
  t.Contato.Email.clear();

  if (Extrai(1, "SERVICOS")) {
    for (int k = 1; Extrai(1, "SERVICO", k); ++k) {
      TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
      i.Codigo = Str("CODIGO");
      i.Descricao = Str("DESCRICAO");
      i.Quantidade = Moeda("QUANTIDADE");
      i.ValorUnitario = Moeda("VALOR");
      i.ValorTotal = i.ValorUnitario * i.Quantidade;
      i.DescontoIncondicionado = Moeda("DESCONTO");
      i.Tributavel = snSim;
    }
  }
  v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  return true;
}

}  // namespace nfse::classic
