// The reader of the SigISS system's note: one flat "DadosNota" of lower-case fields, yes/no flags written
// "NAO" for no, and "ISSRetido" holding either that word or the retained amount.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"

namespace nfse::classic {

namespace lr = leitura;

// Every field read below depends on this step: Extrai narrows the reader to the first DadosNota
// block, and without one the method returns false before it assigns anything to NFSe.
bool TNFSeR::LerNFSe_SigIss() {
  if (!Extrai(1, "DadosNota")) return false;
  // The answer's own receipt time is not read; the moment of reading stands in for it, so two
  // readings of the same XML differ in this field.
  NFSe.dhRecebimento = dfe::Agora();
  NFSe.id_sis_legado = Inteiro("id_sis_legado");
  NFSe.CodigoVerificacao = Str("autenticidade");
  NFSe.Numero = Str("nota");
  NFSe.DataEmissao = Data("dt_conversao");
  NFSe.DataEmissaoRps = Data("emissao_rps");
  // One exact, case-sensitive comparison drives both Status and Cancelada, which keeps the two
  // fields in agreement.
  const bool cancelada = Str("StatusNFe") == "Cancelada";
  NFSe.Status = cancelada ? srCancelado : srNormal;
  NFSe.Cancelada = cancelada ? snSim : snNao;
  NFSe.OptanteSimplesNacional = Str("OpcaoSimples") == "NAO" ? snNao : snSim;

  TValoresNfse& vn = NFSe.ValoresNfse;
  TValores& v = NFSe.Servico.Valores;
  // The single "valor" serves four times: as net value and base of the note here, and as service
  // value and base of the service below.
  vn.ValorLiquidoNfse = vn.BaseCalculo = Moeda("valor");
  vn.Aliquota = Real3("aliquota_atividade");
  vn.ValorIss = Moeda("iss");
  NFSe.Servico.ItemListaServico = Str("servico");
  NFSe.Servico.Discriminacao = Str("descricao");
  v.ValorServicos = v.BaseCalculo = Moeda("valor");
  v.Aliquota = Real3("aliquota_atividade");
  v.ValorIss = Moeda("iss");
  if (Str("ISSRetido") == "NAO") {
    v.IssRetido = stNormal;
  } else {
    v.IssRetido = stRetencao;
    // Anything but the word NAO counts as retained. When the text is not an amount and Moeda
    // throws, the retention mark stays and the amount becomes zero, so one odd field does not lose
    // the whole note.
    try {
      v.ValorIssRetido = Moeda("ISSRetido");
    } catch (const std::exception&) {
      v.ValorIssRetido = Currency();
    }
  }
  // Runs after the amounts and the retention are in v, which is all it is given to work from.
  lr::LiquidoSemRetencoes(v);

  TDadosPrestador& p = NFSe.PrestadorServico;
  p.RazaoSocial = Str("prestador_razao");
  p.Endereco.Endereco = Str("prestador_endereco");
  p.Endereco.Numero = Str("prestador_numero");
  p.Endereco.Complemento = Str("prestador_complemento");
  p.Endereco.Bairro = Str("prestador_bairro");
  p.Endereco.xMunicipio = Str("prestador_cidade");
  p.Endereco.UF = Str("prestador_estado");
  p.Endereco.CEP = Str("prestador_cep");
  p.Contato.Email = Str("prestador_email");

  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.CpfCnpj = Str("cnpj_tomador");
  t.RazaoSocial = Str("razao_tomador");
  t.Endereco.Endereco = Str("endereco_tomador");
  t.Endereco.Numero = Str("numero_tomador");
  t.Endereco.Complemento = Str("complemento_tomador");
  t.Endereco.Bairro = Str("bairro_tomador");
  t.Endereco.xMunicipio = Str("cidade_tomador");
  t.Endereco.UF = Str("estado_tomador");
  t.Endereco.CEP = Str("cep_tomador");
  t.Contato.Email = Str("email_tomador");
  NFSe.Link = Str("LinkImpressao");
  return true;
}

}  // namespace nfse::classic
