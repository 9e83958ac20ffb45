/*
 * Turns the XML of an electronic invoice into the parts a freight document needs. GetArquivo
 * yields the chosen paths and CapturaXml takes them one at a time: LeArquivoXml bounds and reads
 * the text, TNFe parses it, and the result lands in DadosCte. That member is the state shared
 * between calls: the note line, products and quantities are replaced by each file, while the
 * sender and recipient stay once found. Callers therefore take what they need from DadosCte before
 * reading the next file. Refusals leave as AppError, a cancelled choice as SilentAbort.
 */
#include "fiscal/cte/janelas/CTeXML.h"

#include <QFileDialog>
#include <QStringList>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "engines/nfe/NFe.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::cte {

using Api = qv::core::API;
using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

// Holds the replacement for the file dialog in a function-local static, so one setting serves
// every reader in the process. While it is empty, GetArquivo opens the real dialog.
std::function<std::vector<std::string>(bool)>& Escolhe() {
  static std::function<std::vector<std::string>(bool)> f;
  return f;
}

std::string Maiusculas(const std::string& s) { return qv::text::Maiusculas(s); }

// Issuer and recipient come in different structures but share the address type, so both are
// brought to one registration shape here.
ParteXml Parte(const std::string& documento, const std::string& nome, const std::string& razao, const std::string& ie,
               const nfe::TEndereco& e) {
  ParteXml p;
  p.documento = documento;
  p.nome = nome;
  p.razao = razao;
  p.ie = ie;
  p.fone = e.fone;
  p.xLgr = e.xLgr;
  p.nro = e.nro;
  p.xCpl = e.xCpl;
  p.xBairro = e.xBairro;
  p.xMun = e.xMun;
  p.uf = e.UF;
  p.xPais = e.xPais;
  p.cMun = e.cMun;
  p.cep = e.CEP;
  p.cPais = e.cPais;
  return p;
}

}  // namespace

std::string LeArquivoXml(const std::string& caminho) {
  // With an error code, a missing path gets the same refusal as a file over the limit (16 << 20 =
  // 16777216 bytes) instead of a filesystem exception. The size is tested before anything is read
  // into memory.
  std::error_code ec;
  const auto tamanho = std::filesystem::file_size(caminho, ec);
  if (ec || tamanho > TCTeXML::kTamanhoMaximo) throw qv::core::AppError("Atenção", "Arquivo Inválido!");
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // A fiscal document has no document type: a declaration can only be there to expand entities.
  if (s.str().find("<!DOCTYPE") != std::string::npos || s.str().find("<!ENTITY") != std::string::npos)
    throw qv::core::AppError("Atenção", "Arquivo Inválido!");
  return s.str();
}

TCTeXML::TCTeXML() = default;
TCTeXML::~TCTeXML() = default;

void TCTeXML::SetEscolheArquivos(std::function<std::vector<std::string>(bool)> f) { Escolhe() = std::move(f); }

std::vector<std::string> TCTeXML::GetArquivo(int pSimplesVarios) {
  // Only 2 allows several files; any other value asks for one.
  const bool varios = pSimplesVarios == 2;
  std::vector<std::string> arquivos;
  if (Escolhe()) {
    arquivos = Escolhe()(varios);
  } else {
    const QString filtro = QStringLiteral("XML File (*.xml)");
    QStringList nomes = varios ? QFileDialog::getOpenFileNames(nullptr, {}, {}, filtro)
                               : QStringList{QFileDialog::getOpenFileName(nullptr, {}, {}, filtro)};
    for (const auto& n : nomes)
      if (!n.isEmpty()) arquivos.push_back(n.toStdString());
  }
  // Only the first path is checked here. A later one that has disappeared is refused by
  // LeArquivoXml when its turn comes.
  if (arquivos.empty() || !std::filesystem::exists(arquivos.front())) throw qv::core::SilentAbort();
  return arquivos;
}

void TCTeXML::CapturaXml(const std::string& caminho, int pVerificaPrimeiroRemDest) {
  nfe::TNFe n;
  try {
    n.SetXMLString(LeArquivoXml(caminho));
  } catch (...) {
    // Whatever went wrong in reading or parsing, the user gets this one message and DadosCte is
    // still as the previous file left it.
    throw qv::core::AppError("Atenção", "Arquivo Inválido!");
  }
  // 47 is a three-character prefix plus the 44 digits of the access key. A shorter ID would make
  // substr(3, 44) below yield a truncated key.
  if (n.infNFe.ID.size() < 47) throw qv::core::AppError("Atenção", "Arquivo Inválido!");
  DadosCte.NumeroNFe = std::to_string(n.Ide.nNF);
  if (pVerificaPrimeiroRemDest == 0) {
    const std::string emitente = Api::RemoveMascara(n.Emit.CNPJCPF);
    const std::string atual = DadosCte.Remetente ? Api::RemoveMascara(DadosCte.Remetente->GetCampo("CNPJ").IsEmptyOrNull()
                                                                          ? std::string()
                                                                          : DadosCte.Remetente->GetCampo("CNPJ").AsString())
                                                 : std::string();
    if (!atual.empty()) {
      if (atual != emitente)
        throw qv::core::AppError("O Emitente informado diverge dos demais.", "Não é permitido NF-e de múltiplos emitentes.");
    } else {
      DadosCte.Remetente = ProcuraPessoaXml(emitente, n.Emit.IE, true);
      // Code 0 means nobody registered matched, so the note's own data register the person. With
      // 14 digits it is a company, named by its trade name in capitals when there is one; an
      // individual keeps the name as written.
      if (DadosCte.Remetente->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
        const bool empresa = emitente.size() == 14;
        const std::string nome = empresa ? Maiusculas(n.Emit.xFant.empty() ? n.Emit.xNome : n.Emit.xFant) : n.Emit.xNome;
        DadosCte.Remetente = CadastraPessoaXml(Parte(emitente, nome, n.Emit.xNome, n.Emit.IE, n.Emit.EnderEmit));
      }
    }
    const bool semDestinatario =
        !DadosCte.Destinatario || (DadosCte.Destinatario->GetCampo("CNPJ").IsEmptyOrNull() &&
                                   DadosCte.Destinatario->GetCampo("CPF").IsEmptyOrNull());
    if (semDestinatario) {
      const std::string dest = Api::RemoveMascara(n.Dest.CNPJCPF);
      DadosCte.Destinatario = ProcuraPessoaXml(dest, n.Dest.IE, !n.Dest.IE.empty());
      if (DadosCte.Destinatario->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
        const std::string nome = dest.size() == 14 ? Maiusculas(n.Dest.xNome) : n.Dest.xNome;
        DadosCte.Destinatario = CadastraPessoaXml(Parte(dest, nome, n.Dest.xNome, n.Dest.IE, n.Dest.EnderDest));
      }
    }
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCTE);
  auto linha = qv::core::TRegistroClasses::CriaOuGenerica("TCTeNFe");
  linha->SetCampo("CHAVENFE", Variant(n.infNFe.ID.substr(3, 44)));
  const auto& tot = n.Total.ICMSTot;
  // The company's setting decides which total counts as the cargo value: "P" takes the products
  // alone, anything else the whole note.
  linha->SetCampo("VALORTOTAL", Variant(cfg.CTe().valornfecapturaxml() == "P" ? tot.vProd : tot.vNF));
  if (n.Ide.dSaiEnt > 0)
    linha->SetCampo("DATAPREVISTA", Variant(qv::data::Date::FromSerial(static_cast<std::int32_t>(std::floor(n.Ide.dSaiEnt)))));
  // No registration ("", "ISENTO") is none; a number is read whole as digits and within the field, or the note is
  // refused (through a double 9007199254740993 read as ...992, and "1.000" as 1).
  linha->SetCampo("PINSUFRAMA", Variant(qv::text::InteiroOuPalavra<std::int64_t>(n.Dest.ISUF, "ISUF").value_or(0)));
  // A note without volumes leaves PESO unset rather than zero.
  if (n.Transp.Vol.Count() > 0) {
    qv::data::Currency peso;
    for (int i = 0; i < n.Transp.Vol.Count(); ++i) peso += n.Transp.Vol.GetItem(i).pesoB;
    linha->SetCampo("PESO", Variant(peso.ToDouble()));
  }
  DadosCte.Nfe = std::unique_ptr<TClasseBase>(linha.release());
  DadosCte.ListQuantidadeCarga.clear();
  DadosCte.Produtos.clear();
  // The search restarts for each file and needs a strictly larger quantity: with 5, 8 and 8 the
  // second item wins.
  double maior = 0;
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& p = n.Det.GetItem(i).Prod;
    DadosCte.Produtos.push_back({p.xProd, p.uCom, qv::data::Currency::FromDouble(p.qCom.ToDouble())});
    auto q = std::shared_ptr<TClasseBase>(qv::core::TRegistroClasses::CriaOuGenerica("TCTeQuantidadeCarga"));
    q->SetCampo("QUANTIDADE", Variant(p.qCom.ToDouble()));
    q->SetCampo("TIPOMEDIDA", Variant(p.uCom));
    DadosCte.ListQuantidadeCarga.push_back(q);
    if (p.qCom.ToDouble() > maior) {
      maior = p.qCom.ToDouble();
      DadosCte.ProdutoPredominate = p.xProd;
      DadosCte.QuantidadeProdutoPredominate = maior;
    }
  }
}

}  // namespace qv::cte
