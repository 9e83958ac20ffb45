// A billed service order's services become a new NFS-e, built with no window: the services' register
// data per line, the discounts shared in cents and ISS not withheld.
#include "sales/nfe/NFSeOrdemServico.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "finance/receber/CobrancaTitulos.h"
#include "platform/text/Texto.h"
#include "sales/nfe/CamposOrdemServico.h"
#include "sales/OrdemServico.h"
#include "sales/OrigemNFSeOrdemServico.h"
#include "sales/nfe/NFeOrdemServico.h"

namespace qv::vendas {

namespace {

using qv::core::AppError;
using qv::core::TListaObjetos;
using qv::data::Currency;

using campos_os::Inteiro;
using campos_os::Moeda;
using campos_os::Texto;

// The wait screen shown while it lives, hidden again also when the building raises.
class Espera {
 public:
  Espera(qv::servicos::TRespostasMontagemNFSe& r, const char* texto) : r_(r) { r_.Espera(true, texto); }
  ~Espera() { r_.Espera(false, {}); }
  // Copying is barred because each copy's destructor would hide the wait screen again, possibly
  // while the building still runs.
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

 private:
  qv::servicos::TRespostasMontagemNFSe& r_;
};

}  // namespace

// Works per order line, not per service, so an incomplete service used on two lines is reported
// twice. An empty result means nothing is missing, and MontaNFSeOrdemServico goes on only then.
// The list is copied because PorOrdem changes it and the order is const.
std::string ProblemasServicosNFSe(const TOrdemServico& ordem) {
  TListaObjetos linhas = ordem.ListaServicosOS;
  PorOrdem(linhas);
  std::string blocos;
  for (const auto& l : linhas) {
    const auto s = qv::finance::cobranca::LeServicoNFSe(Inteiro(*l, "CODSERVICO"));
    if (!s) {
      blocos += Texto(*l, "DESCRICAOSERVICO") + "\r\n - Serviço não encontrado. \r\n\r\n";
      continue;
    }
    std::string problemas;
    if (s->cnaeTipo == 0) problemas += " - Cnae. \r\n";
    if (qv::text::Apara(s->codFederal).empty()) problemas += " - Item Lista Federal. \r\n";
    if (qv::text::Apara(s->codMunicipal).empty()) problemas += " - Item Lista Municipal. \r\n";
    // A rate that does not parse counts as zero, and zero or less is reported as missing.
    if (Currency::Parse(s->aliquotaIss).value_or(Currency()) <= Currency()) problemas += " - Alíquota ISS. \r\n";
    if (!problemas.empty())
      blocos += std::to_string(s->codigoExterno) + " - " + s->descricao + "\r\n" + problemas + "\r\n";
  }
  return blocos.empty() ? std::string() : "Cadastro incompleto, favor corrigir para prosseguir:\r" + blocos;
}

// Refuses in two ways: AppError for an order that cannot give a note, and false after Avisa for
// incomplete service registers. aoComecar is called only once these checks have passed, so a
// caller may do there what must not happen on a refusal.
bool MontaNFSeOrdemServico(std::int64_t codigo, qv::servicos::TNFSeEmMontagem& nfse,
                           const std::function<void()>& aoComecar, qv::servicos::TRespostasMontagemNFSe& respostas) {
  // The refusals look at the order as stored now, not at the row the list read earlier.
  auto o = std::make_unique<TOrdemServico>();
  o->OSImportacao = false;
  if (codigo <= 0 || !o->Read(std::to_string(codigo))) throw AppError("Atenção", "Informe ordem serviço para continuar!");
  if (qv::text::Maiusculas(Texto(*o, "STATUSFINANCEIRO")) != "R")
    throw AppError("Atenção", "Ordem de serviço não foi faturada. Não é possível gerar NFS-e.");
  const auto origem = OrigemNFSeOrdemServico();
  // A missing or empty note key reads as 0 and passes; a positive one means the order already has
  // its note.
  if (Inteiro(*o, origem->campoNota) > 0) throw AppError("Atenção", origem->recusa);
  TListaObjetos linhas = o->ListaServicosOS;
  if (linhas.empty()) throw AppError("Atenção", "Ordem de serviço sem serviços para gerar NFS-e!");
  if (const auto aviso = ProblemasServicosNFSe(*o); !aviso.empty()) {
    respostas.Avisa(aviso);
    return false;
  }
  // This must precede DescontosDasLinhas: discounts are matched to lines by position, descontos[n]
  // with linhas[n], so the list may not be rearranged afterwards.
  PorOrdem(linhas);
  if (aoComecar) aoComecar();
  Espera espera(respostas, "Montando serviços da ordem de serviço na NFS-e, Aguarde...");
  nfse.origem = {origem, codigo};
  nfse.Inicia(qv::servicos::LePadroesNovaNFSe(origem), Inteiro(*o, "CODIGOEXTERNO"));
  const auto descontos = DescontosDasLinhas(linhas);
  std::map<std::int64_t, qv::finance::cobranca::ServicoNFSe> servicos;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const auto& l = *linhas[n];
    const std::int64_t servico = Inteiro(l, "CODSERVICO");
    // Each service's register is read once per build: lines with services 7, 7 and 9 cause two
    // reads.
    if (!servicos.contains(servico)) {
      auto s = qv::finance::cobranca::LeServicoNFSe(servico);
      // ProblemasServicosNFSe found the service a moment ago, but this is a fresh read and the
      // record may have gone since. The exception also ends the wait screen, through the
      // destructor of espera.
      if (!s) throw AppError("Atenção", "Serviço não encontrado");
      servicos[servico] = *s;
    }
    qv::finance::cobranca::LinhaNFSe linha;
    // Control numbers count from 1 in line order, so the line at index 0 gets 1.
    linha.controle = static_cast<int>(n + 1);
    linha.descricao = Texto(l, "DESCRICAOSERVICO");
    linha.quantidade = Moeda(l, "QUANTIDADE").ToString();
    linha.valorServico = Moeda(l, "VALORUNITARIO");
    linha.descontoIncondicionado = descontos[n];
    auto item = qv::finance::cobranca::ItemNFSe(servicos[servico], nfse.UF(), nfse.CodMunicipio(), linha);
    // Not withheld, whatever the service's register says: the user decides on the NFS-e.
    item.emplace_back("ISSRETIDO", "N");
    nfse.IncluiItem(item);
  }
  return true;
}

}  // namespace qv::vendas
