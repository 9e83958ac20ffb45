// The reader of the Giap system's returned note: "notaFiscal" with the provider's data, its address, the
// taker and the taxes with one service line. The system keeps no list of items: the line is the note's
// service itself.

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace lr = leitura;

bool TNFSeR::LerNFSe_Giap() {
  Leitor.Grupo = Leitor.Arquivo;
  VersaoXML = "1";
  if (!Extrai(1, "notaFiscal")) return false;

  if (Extrai(2, "dadosPrestador")) {
    const TDateTime emissao = DataVcto("dataEmissao");
    NFSe.DataEmissao = emissao;
    NFSe.DataEmissaoRps = emissao;
    NFSe.Competencia = dfe::FormatDateTime("mm/yyyy", emissao);
    NFSe.Numero = Str("numeroNota");
    NFSe.IdentificacaoRps.Numero = Str("numeroRps");
    NFSe.IdentificacaoRps.Tipo = trRPS;
    NFSe.Status = srNormal;
    NFSe.Cancelada = snNao;
    NFSe.CodigoVerificacao = Str("codigoVerificacao");
    NFSe.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = Str("im");
  }
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.Numero);

  if (Extrai(2, "dadosServico")) {
    // The group has no telephone: the provider's stays as it was.
    TEndereco& e = NFSe.PrestadorServico.Endereco;
    e.Endereco = Str("logradouro");
    e.Numero = Str("numero");
    e.Bairro = Str("bairro");
    e.Complemento = Str("complemento");
    e.xMunicipio = Str("cidade");
    e.UF = Str("uf");
    e.xPais = Str("pais");
    e.CEP = Str("cep");
  }

  if (Extrai(2, "dadosTomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = Str("documento");
    t.IdentificacaoTomador.InscricaoEstadual = Str("ie");
    t.RazaoSocial = Str("nomeTomador");
    t.Endereco.Endereco = Str("logradouro");
    t.Endereco.Numero = Str("numero");
    t.Endereco.Complemento = Str("complemento");
    t.Endereco.Bairro = Str("bairro");
    t.Endereco.CodigoMunicipio = "0";
    t.Endereco.xMunicipio = Str("cidade");
    t.Endereco.UF = Str("uf");
    t.Endereco.CEP = Str("cep");
    t.Contato.Email = Str("email");
  }

  TValores& v = NFSe.Servico.Valores;
  bool bandeira = false;
  if (Extrai(2, "detalheServico")) {
    v.Aliquota = Real3("Aliquota");
    v.ValorPis = Moeda("pisPasep");
    v.ValorCofins = Moeda("cofins");
    v.ValorInss = Moeda("inss");
    v.ValorIr = Moeda("ir");
    v.ValorCsll = Moeda("csll");
    // The retention's flag as Giap's request schema has it (1 or 0), or the retained amount as its notes
    // carry it.
    const std::string retido = Str("issRetido");
    bandeira = retido == "1" || retido == "0";
    if (!bandeira) v.ValorIssRetido = Moeda("issRetido");
    v.ValorDeducoes = Moeda("deducaoMaterial");
    v.DescontoIncondicionado = Moeda("descontoIncondicional");
    v.IssRetido = (bandeira ? retido == "1" : v.ValorIssRetido > 0) ? stRetencao : stNormal;
    v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Currency();
    NFSe.OutrasInformacoes = Str("obs");
    if (Extrai(3, "item")) {
      NFSe.Servico.CodigoCnae = Str("cnae");
      NFSe.Servico.ItemListaServico = Str("codigo");
      NFSe.Servico.Discriminacao = Str("descricao");
      v.Aliquota = Real3("aliquota");
      v.ValorServicos = Moeda("valor");
    }
  }
  v.ValorIss = Currency::FromDouble(v.ValorServicos.ToDouble() * v.Aliquota / 100);
  if (bandeira) v.ValorIssRetido = v.IssRetido == stRetencao ? v.ValorIss : Currency();
  v.ValorLiquidoNfse =
      v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorLiquidoNfse;
  return true;
}

}  // namespace nfse::classic
