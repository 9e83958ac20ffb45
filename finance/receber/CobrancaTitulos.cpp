/*
 * Connects the receivables actions to services installed at run time, and builds the texts, file
 * names, customer groups and NFS-e items they use. Two process-wide slots hold the installed
 * functions; the setters fill them, and CriaCobranca and ImprimePedido test them on each call. The
 * Pix log and the failure report share one line format. For an NFS-e, the service data read by
 * LeServicoNFSe passes through ItemNFSeTitulo and ItemNFSe into the note that MontaNFSeTitulo
 * assembles.
 */
#include "finance/receber/CobrancaTitulos.h"

#include <map>

#include <QString>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "finance/receber/OrigemNFSeTitulo.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

namespace qv::finance::cobranca {

using qv::data::Currency;
using qv::data::Date;

namespace {

// The static inside the function is built on first use, so a setter may run during another file's
// static initialisation without finding the slot unbuilt.
FabricaCobranca& Cobranca() {
  static FabricaCobranca f;
  return f;
}

ImpressaoPedido& Pedido() {
  static ImpressaoPedido f;
  return f;
}

std::string LinhaFalha(const TTovanelError& e) { return e.nome + " - " + e.numero; }

}  // namespace

void SetFabricaCobranca(FabricaCobranca f) { Cobranca() = std::move(f); }

std::unique_ptr<ICobrancaTitulos> CriaCobranca() {
  // A factory that returns null is treated like a missing one, so the caller can use the result
  // without testing it.
  auto c = Cobranca() ? Cobranca()() : nullptr;
  if (!c) throw qv::core::AppError("A cobrança por boleto e Pix não está disponível nesta instalação.");
  return c;
}

void SetImpressaoPedido(ImpressaoPedido f) { Pedido() = std::move(f); }

void ImprimePedido(const qv::data::DataSet& pedido) {
  if (!Pedido()) throw qv::core::AppError("A impressão de pedidos não está disponível nesta instalação.");
  Pedido()(pedido);
}

std::filesystem::path ArquivoErrosPix(Date dia) {
  return qv::os::InstallRoot::Log() / "Pix" / ("Erros-" + dia.Formata("dd.mm.yyyy") + ".txt");
}

std::filesystem::path GravaErrosPix(const std::vector<TTovanelError>& falhas, Date dia) {
  const auto arquivo = ArquivoErrosPix(dia);
  // With an error code, create_directories does not throw when the folder cannot be made; the
  // write below is tried either way.
  std::error_code ec;
  std::filesystem::create_directories(arquivo.parent_path(), ec);
  std::string texto;
  for (const auto& f : falhas) texto += LinhaFalha(f) + "\r\n";
  qv::text::GravaArquivo(arquivo, texto);
  return arquivo;
}

std::string TextoFalhasPix(const std::vector<TTovanelError>& falhas) {
  std::string linhas;
  for (const auto& f : falhas) linhas += LinhaFalha(f) + "\r\n";
  // Eleven failures are listed whole under the heading; twelve give the shortened text, which has
  // no heading.
  if (static_cast<int>(falhas.size()) < kFalhasResumidas) return "Títulos Inconsistentes: \r\n" + linhas;
  // Cut by characters, not bytes, so a name is never split inside a letter.
  return QString::fromStdString(linhas).left(300).toStdString();
}

std::string ArquivoPdfCliente(const std::string& pasta, std::int64_t codigoExterno, const std::string& nome) {
  // The name comes from the register: it must not reach another folder.
  std::string limpo = qv::text::NomeArquivoSeguro(qv::core::API::RemoveMascara(nome));
  // The folder is joined as it is, so it must already end in a separator: "/tmp/" with code 15 and
  // the name ANA gives "/tmp/15-ANA.pdf".
  return pasta + std::to_string(codigoExterno) + "-" + limpo + ".pdf";
}

std::vector<CobrancaCliente> AgrupaPorCliente(const std::vector<TituloMarcado>& titulos) {
  std::vector<CobrancaCliente> r;
  std::map<std::int64_t, std::size_t> posicao;
  for (const auto& t : titulos) {
    // emplace stores the next free index only for a customer not seen yet, and otherwise returns
    // the stored one. Titles of customers 7, 9, 7 give r[0] with the first and third titles and
    // r[1] with the second. An index is kept, not a pointer, because push_back may move the
    // elements of r.
    auto [it, novo] = posicao.emplace(t.cliente, r.size());
    if (novo) r.push_back({t.codigoExterno, t.nomeCliente, {}});
    r[it->second].titulos.push_back(t.codigo);
  }
  return r;
}

std::string DescricaoRecibo(const std::vector<TituloMarcado>& titulos) {
  std::string numeros;
  // The separator goes in only once there is text before it, so one title prints with no stray
  // comma and an empty list leaves just the fixed words.
  for (const auto& t : titulos) numeros += (numeros.empty() ? "" : " , ") + t.numero;
  return "RECEBIMENTO DO TÍTULO(S) Nº " + numeros;
}

std::string TitulosReciboTermica(const std::vector<TituloMarcado>& titulos) {
  std::string r;
  for (std::size_t i = 0; i < titulos.size(); ++i) {
    const auto& t = titulos[i];
    if (i == 0)
      r = t.numero + "   Dt. Rec: " + t.recebimento.ToString() + "   Dt. Venc: " + t.vencimento.ToString();
    else
      r += " , " + t.numero + "   Dt. Receb.: " + t.recebimento.ToString() + "   Dt. Venc.: " + t.vencimento.ToString();
  }
  return r;
}

std::pair<std::string, std::string> DuasLinhas(const std::string& texto) {
  const QString t = QString::fromStdString(texto).trimmed();
  // A text of 70 characters loses its last ten, and one of 35 or fewer leaves the second line
  // empty. Cutting the QString rather than the UTF-8 bytes makes an accented letter count as one.
  return {t.left(35).toStdString(), t.mid(35, 25).toStdString()};
}

Currency TotalRecebido(const std::vector<TituloMarcado>& titulos) {
  Currency total;
  for (const auto& t : titulos) total += t.valorRecebido;
  return total;
}

std::vector<CampoNFSe> ItemNFSe(const ServicoNFSe& s, const std::string& uf, std::int64_t codMunicipio,
                                const LinhaNFSe& linha) {
  std::vector<CampoNFSe> item = {
      {"CONTROLE", std::to_string(linha.controle)},
      {"EXIGIBILIDADEISS", "1"},
      {"UFINCIDENCIA", uf},
      {"CODMUNINCIDENCIA", std::to_string(codMunicipio)},
      {"CNAECODIGO", std::to_string(s.cnaeTipo)},
      {"CNAE", std::to_string(s.cnae)},
      {"CNAEDESCRICAO", s.cnaeDescricao},
      {"CODSERVICO", std::to_string(s.codigo)},
      {"CODIGOEXTERNOSERVICO", std::to_string(s.codigoExterno)},
      {"DESCRICAOSERVICO", linha.descricao},
      {"CODMUNICIPAL", s.codMunicipal},
      {"CODFEDERAL", s.codFederal},
      {"QUANTIDADE", linha.quantidade},
      {"VALORSERVICO", linha.valorServico.ToString()},
      {"ALIQUOTA", s.aliquotaIss},
      {"CSTPIS", std::to_string(s.cstPis)},
      {"CSTCOFINS", std::to_string(s.cstCofins)},
      {"DESCONTOINCONDICIONADO", linha.descontoIncondicionado.ToString()},
  };
  for (const char* zero : {"VALORDEDUCAO", "BASECALCULO", "VALORISS", "VALORLIQUIDO", "BASEPIS", "BASECOFINS",
                           "VALORPIS", "VALORCOFINS", "VALORINSS", "VALORIR", "VALORCSLL", "OUTRASRETENCOES",
                           "DESCONTOCONDICIONADO"})
    item.emplace_back(zero, "0");
  // Without an NBS the field is left out of the item altogether, not sent as "0".
  if (s.nbs > 0) item.emplace_back("CODIGONBS", std::to_string(s.nbs));
  return item;
}

std::vector<CampoNFSe> ItemNFSeTitulo(const ServicoNFSe& s, const std::string& uf, std::int64_t codMunicipio,
                                      Currency valor) {
  // The defaults of LinhaNFSe supply item number 1 and quantity "1", so the unit value is the
  // title's whole value.
  LinhaNFSe linha;
  linha.descricao = s.descricao;
  linha.valorServico = valor;
  return ItemNFSe(s, uf, codMunicipio, linha);
}

std::optional<ServicoNFSe> LeServicoNFSe(std::int64_t servico) {
  auto s = qv::core::TRegistroClasses::CriaOuGenerica("TServico");
  // A key of zero or less ends here without a read, so an unconfigured service gives the same
  // nullopt as a missing row.
  if (servico <= 0 || !s->Read(std::to_string(servico))) return std::nullopt;
  ServicoNFSe sv;
  sv.codigo = servico;
  // A code that does not convert to a number becomes 0 instead of stopping the read. For NBS that
  // 0 also makes ItemNFSe drop the field.
  sv.codigoExterno = s->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
  sv.descricao = s->GetCampo("DESCRICAO").AsString();
  sv.cnaeTipo = s->GetCampo("CNAETIPO").TryInt64().value_or(0);
  sv.cnae = s->GetCampo("CNAE").TryInt64().value_or(0);
  sv.cnaeDescricao = s->GetCampo("CNAEDESCRICAO").AsString();
  sv.nbs = s->GetCampo("NBS").TryInt64().value_or(0);
  sv.codMunicipal = s->GetCampo("CODMUNICIPAL").AsString();
  sv.codFederal = s->GetCampo("CODFEDERAL").AsString();
  // An empty rate becomes "0", so the item's ALIQUOTA is not blank.
  sv.aliquotaIss = s->GetCampo("ALIQUOTAISS").IsEmptyOrNull() ? "0" : s->GetCampo("ALIQUOTAISS").AsString();
  sv.cstPis = s->GetCampo("CSTPIS").TryInt64().value_or(0);
  sv.cstCofins = s->GetCampo("CSTCOFINS").TryInt64().value_or(0);
  return sv;
}

void MontaNFSeTitulo(std::int64_t titulo, std::int64_t codExTomador, Currency valor, const ServicoNFSe& servico,
                     qv::servicos::TNFSeEmMontagem& nota) {
  // The origin is set first because the next line reads its type to choose the new note's
  // defaults.
  nota.origem = {OrigemNFSeTituloReceber(), titulo};
  nota.Inicia(qv::servicos::LePadroesNovaNFSe(nota.origem.tipo), codExTomador);
  // The state and municipality are read from the note itself, so the item is built after Inicia.
  nota.IncluiItem(ItemNFSeTitulo(servico, nota.UF(), nota.CodMunicipio(), valor));
}

}  // namespace qv::finance::cobranca
