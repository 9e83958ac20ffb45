// The reader of the IPM system's note: "nfse" with the RPS, the note's data and totals, the provider, the
// taker and one "lista" per service line, whose taxable values and ISS add up into the note's.

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"

namespace nfse::classic {

namespace lr = leitura;

namespace {

// Zeros on the left up to n characters; a longer text keeps its first n.
std::string ZerosAEsquerda(const std::string& t, std::size_t n) {
  return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), '0') + t;
}

// A date and a time of the system's format; what does not convert is the zero date.
dfe::TDateTime DataEHora(const std::string& data, const std::string& hora) {
  try {
    return lr::DataDoSistema(data + " " + hora);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

bool TNFSeR::LerNFSe_IPM() {
  Leitor.Grupo = Leitor.Arquivo;
  VersaoXML = "1";
  if (!Extrai(1, "nfse")) return true;

  if (Extrai(2, "rps")) {
    NFSe.IdentificacaoRps.Numero = Str("nro_recibo_provisorio");
    NFSe.IdentificacaoRps.Serie = Str("serie_recibo_provisorio");
    NFSe.DataEmissaoRps = DataEHora(Str("data_emissao_recibo_provisorio"), Str("hora_emissao_recibo_provisorio"));
  }
  TValores& v = NFSe.Servico.Valores;
  if (Extrai(2, "nf")) {
    NFSe.Numero = Str("numero");
    NFSe.CodigoVerificacao = Str("codigo_autenticidade");
    if (NFSe.Numero.empty()) {
      NFSe.Numero = Str("numero_nfse");
      NFSe.SeriePrestacao = Str("serie_nfse");
      NFSe.DataEmissao = DataEHora(Str("data_nfse"), Str("hora_nfse"));
    }
    const bool cancelada = Str("situacao") == "C";
    NFSe.Status = cancelada ? srCancelado : srNormal;
    NFSe.Cancelada = cancelada ? snSim : snNao;
    v.ValorServicos = Moeda("valor_total");
    v.DescontoIncondicionado = Moeda("valor_desconto");
    v.ValorIr = Moeda("valor_ir");
    v.ValorInss = Moeda("valor_inss");
    v.ValorCsll = Moeda("valor_contribuicao_social");
    v.ValorPis = Moeda("valor_pis");
    v.ValorCofins = Moeda("valor_cofins");
    NFSe.OutrasInformacoes = Str("observacao");
  }
  // Worked out before the lines add their withheld ISS.
  lr::LiquidoSemRetencoes(v);

  if (Extrai(2, "prestador")) {
    NFSe.Prestador.Cnpj = Str("cpfcnpj");
    NFSe.PrestadorServico.IdentificacaoPrestador.Cnpj = ZerosAEsquerda(Str("cpfcnpj"), 14);
    NFSe.PrestadorServico.Endereco.CodigoMunicipio = Str("cidade");
  }
  if (Extrai(2, "tomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = ZerosAEsquerda(Str("cpfcnpj"), Str("tipo") == "J" ? 14 : 11);
    t.IdentificacaoTomador.InscricaoEstadual = Str("ie");
    t.RazaoSocial = Str("nome_razao_social");
    t.Endereco.Endereco = Str("logradouro");
    t.Endereco.Numero = Str("numero_residencia");
    t.Endereco.Complemento = Str("complemento");
    t.Endereco.Bairro = Str("bairro");
    t.Endereco.CodigoMunicipio = Str("cidade");
    t.Endereco.CEP = Str("cep");
    t.Contato.Email = Str("email");
    t.Contato.Telefone = Str("ddd_fone_comercial") + Str("fone_comercial");
  }
  if (Extrai(2, "itens")) {
    v.ValorIssRetido = v.BaseCalculo = v.ValorIss = Currency();
    for (int k = 1; Extrai(3, "lista", k); ++k) {
      TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
      const std::string tributa = Str("tributa_municipio_prestador");
      NFSe.NaturezaOperacao =
          lr::Converte(pnfsConversao::StrToNaturezaOperacao, tributa == "1" ? "1" : tributa == "0" ? "2" : "0");
      NFSe.Servico.CodigoMunicipio = Str("codigo_local_prestacao_servico");
      NFSe.Servico.CodigoTributacaoMunicipio = Str("situacao_tributaria");
      i.ItemListaServico = ZerosAEsquerda(Str("codigo_item_lista_servico"), 4);
      i.TipoUnidade = lr::Converte(pnfsConversao::StrToUnidade, Str("unidade_codigo"));
      i.Quantidade = Moeda3("unidade_quantidade");
      i.ValorUnitario = Moeda("unidade_valor_unitario");
      i.Descricao = Str("descritivo");
      i.Aliquota = dfe::ParaDouble(Leitor.rCampo(dfeConversao::tcDe2, "aliquota_item_lista_servico"));
      i.ValorServicos = Moeda("valor_tributavel");
      i.ValorDeducoes = Moeda("valor_deducao");
      i.BaseCalculo = Moeda("valor_tributavel");
      i.ValorIss = Currency::FromDouble(i.BaseCalculo.ToDouble() * i.Aliquota / 100);
      v.ValorIssRetido += Moeda("valor_issrf");
      v.BaseCalculo += i.BaseCalculo;
      v.ValorIss += i.ValorIss;
      const std::string situacao = Str("situacao_tributaria");
      const char* codigo = situacao == "1" ? "1" : situacao == "0" ? "2" : situacao == "2" ? "3" : "0";
      bool ok = false;
      v.IssRetido = pnfsConversao::StrToSituacaoTributaria(ok, codigo, proNenhum);
    }
  }
  return true;
}

}  // namespace nfse::classic
