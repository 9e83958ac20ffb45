// "Importar XML Mod. 57 e 67" of "Entrada de Notas de Serviço": a carrier's CT-e or CT-e OS file
// fills a new received note (header, one freight line with its ICMS, the totals); a carrier the
// people register lacks is registered as a supplier, person, legal entity and main address in one
// batch. Nothing of the note is saved here: the user completes and saves it.
#include "fiscal/services/entrada/Form_Cadastro_NotaServicoEntrada.h"

#include <QFileDialog>
#include <QTableView>

#include <string>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/services/entrada/RegrasNFSEntrada.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
// The engine's model has a member named as Qt's `emit` macro, which this file does not use.
#undef emit
#include "engines/cte/CTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"

namespace qv::servicos {

using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

bool EmEdicao(const DataSet& ds) {
  return ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert;
}
void Poe(DataSet& ds, const char* campo, const Variant& v) { ds.FieldByName(campo).SetValue(v); }
void PoeSeExiste(qv::core::TClasseBase& o, const char* campo, const Variant& v) {
  if (o.CampoExiste(campo)) o.SetCampo(campo, v);
}
std::int64_t Codigo(const qv::core::TClasseBase& o, const char* campo = "CODIGO") {
  return o.CampoExiste(campo) ? o.GetCampo(campo).TryInt64().value_or(0) : 0;
}

// The person of the formatted CNPJ; key 0 when the register has none.
std::unique_ptr<qv::core::TClasseBase> PessoaDoCnpj(const std::string& cnpj) {
  auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
  p->SetCarregaSubClasses(false);
  p->SetFiltro("CNPJ", qv::core::tcIgual, Variant(cnpj));
  if (!p->Read()) return std::make_unique<qv::core::TClasseBase>("TPessoa");
  return p;
}

// Person, legal entity and main address go in one batch: a carrier half registered is none. A
// refusal leaves nothing behind and ends the import with the server's error.
std::int64_t CadastraTransportador(const ::cte::TEmit& e, const std::string& cnpj) {
  qv::core::TClasseBase pessoa("TPessoa");
  const std::int64_t codigo = pessoa.PegaFaixaGenerator(1).front();
  pessoa.SetCampo("CODIGO", Variant(codigo));
  pessoa.SetCampo("NOME", Variant(MaiusculasAscii(e.xFant.empty() ? e.xNome : e.xFant)));
  pessoa.SetCampo("TELEFONE1", Variant(TelefoneTransportador(e.enderEmit.fone)));
  pessoa.SetCampo("TIPOPESSOA", Variant("J"));
  pessoa.SetCampo("FORNECEDOR", Variant("S"));
  for (const char* c : {"CLIENTE", "FUNCIONARIO", "EXCLUIDO", "FABRICANTE", "TRANSPORTADOR"})
    PoeSeExiste(pessoa, c, Variant("N"));
  PoeSeExiste(pessoa, "ATIVA", Variant("S"));
  PoeSeExiste(pessoa, "REDE", Variant(qv::core::SessaoAtiva().IDRede()));
  PoeSeExiste(pessoa, "CODEMPRESA", Variant(qv::core::SessaoAtiva().IDEmpresa()));
  pessoa.SetCampo("DATAINCLUSAO", Variant(qv::data::DateTime::Agora()));
  // The entity's and the address's own keys are drawn in the batch's own request.
  qv::core::TClasseBase juridica("TPessoaJuridica");
  juridica.SetCampo("CODPESSOA", Variant(codigo));
  juridica.SetCampo("CNPJ", Variant(cnpj));
  juridica.SetCampo("INSCRICAOESTADUAL", Variant(e.IE));
  juridica.SetCampo("RAZAOSOCIAL", Variant(e.xNome));
  const auto& a = e.enderEmit;
  qv::core::TClasseBase endereco("TPessoaEndereco");
  endereco.SetCampo("DESCRICAO", Variant("PRINCIPAL"));
  endereco.SetCampo("LOGRADOURO", Variant(MaiusculasAscii(a.xLgr)));
  endereco.SetCampo("COMPLEMENTOENDERECO", Variant(MaiusculasAscii(a.xCpl)));
  endereco.SetCampo("CEP", Variant(CepTransportador(a.CEP)));
  endereco.SetCampo("NUMERO", Variant(Variant(a.nro).TryInt64().value_or(0)));
  endereco.SetCampo("BAIRRO", Variant(MaiusculasAscii(a.xBairro)));
  endereco.SetCampo("CODMUNICIPIO", Variant(a.cMun));
  endereco.SetCampo("UF", Variant(MaiusculasAscii(a.UF)));
  endereco.SetCampo("CODPAIS", Variant(1058));
  endereco.SetCampo("CODPESSOA", Variant(codigo));
  PoeSeExiste(endereco, "ENDERECOPRINCIPAL", Variant(true));
  qv::core::EmLote("TPessoa", [&] {
    pessoa.Insere();
    juridica.Insere();
    endereco.Insere();
  });
  return codigo;
}

// The auxiliary table's ICMS situation key of the document's group, with base, rate and value;
// situation 0 when the group has none the note knows (relief, another state's ICMS).
struct IcmsCTe {
  int situacao = 0;
  Currency base, aliquota, valor;
};
IcmsCTe IcmsDoDocumento(const ::cte::TICMS& i) {
  namespace dc = dfeConversao;
  switch (i.SituTrib) {
    case dc::cst00: return {1, i.ICMS00.vBC, i.ICMS00.pICMS, i.ICMS00.vICMS};
    case dc::cst20: return {3, i.ICMS20.vBC, i.ICMS20.pICMS, i.ICMS20.vICMS};
    case dc::cst60: return {9, {}, {}, {}};
    case dc::cst90:
    // The Simples Nacional group carries no values: those of the situation-90 group, zero when absent.
    case dc::cstICMSSN: return {11, i.ICMS90.vBC, i.ICMS90.pICMS, i.ICMS90.vICMS};
    default: return {};
  }
}

}  // namespace

void TForm_Cadastro_NotaServicoEntrada::IncluirViaXML() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  const qv::ui::EsperaAberta espera("Capturando dados do XML.");
  std::error_code ec;
  const auto pasta = qv::os::InstallRoot::Arquivos();
  std::filesystem::create_directories(pasta, ec);
  const QString escolhido =
      EscolheArquivoXml ? EscolheArquivoXml()
                        : QFileDialog::getOpenFileName(
                              this, QStringLiteral("Selecione o CTe"), QString::fromStdString(pasta.string()),
                              QStringLiteral("Arquivos XML (*.XML *.xml);;-cte.XML (*-cte.XML *-cte.xml);;"
                                             "Arquivos TXT (*.TXT *.txt);;Todos os Arquivos (*)"));
  if (escolhido.isEmpty()) return;
  BT_INSERIRClick();
  if (!Incluindo || !ObjetoEdit) return;
  ImportarXml(escolhido.toStdString());
  modelo_->setEnabled(cdsItens.IsEmpty());
  // The model came from the file, not from the list: the transport's places follow it.
  if (cdsDados.Active()) ModeloMudou();
}

void TForm_Cadastro_NotaServicoEntrada::ImportarXml(const std::string& caminho) {
  ::cte::TMotorCTe componente;
  auto& lista = componente.Conhecimentos();
  lista.Clear();
  try {
    // The file is outside input: bounded and without a document type before the parser sees it.
    lista.LoadFromString(qv::cte::LeArquivoXml(caminho));
  } catch (...) {
    lista.Clear();
  }
  // A file cut short yields no document without raising: told as the unreadable one, not met with silence.
  if (lista.Count() == 0) {
    API::Mensagem("Arquivo CTe Inválido!", TmAviso);
    return;
  }
  auto* dao = qv::core::TDAOConexao::Instancia();
  const std::string ufEmpresa =
      dao ? qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF"))) : std::string();
  std::int64_t fornecedor = 0;
  bool cancelou = false;
  for (int n = 0; n < lista.Count() && !cancelou; ++n) {
    const ::cte::TCTe& c = lista[n].CTe();
    if (c.emit.CNPJ.size() == 14) {
      const std::string cnpj = CnpjFormatado(c.emit.CNPJ);
      auto pessoa = PessoaDoCnpj(cnpj);
      if (Codigo(*pessoa) == 0) {
        const auto codigo = CadastraTransportador(c.emit, cnpj);
        pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
        pessoa->SetCarregaSubClasses(false);
        pessoa->Read(std::to_string(codigo));
      }
      if (pessoa->GetCampo("FORNECEDOR").AsString() != "S") {
        API::Mensagem("Pessoa não habilitada como fornecedor, favor habilitar e capturar o xml novamente.",
                      TmAviso);
        if (!cdsItens.IsEmpty()) SomaTotais();
        return;
      }
      fornecedor = Codigo(*pessoa, "CODIGOEXTERNO");
    }
    if (!EmEdicao(cdsDados)) cdsDados.Edit();
    Poe(cdsDados, "NUMERO", Variant(std::to_string(c.ide.nCT)));
    Poe(cdsDados, "MODELO", Variant(c.ide.modelo));
    Poe(cdsDados, "SERIE", Variant(std::to_string(c.ide.serie)));
    Poe(cdsDados, "SUBSERIE", Variant("1"));
    if (c.ide.dhEmi > 0) {
      const auto d = dfe::DecodeDateTime(c.ide.dhEmi);
      Poe(cdsDados, "DATAEMISSAO", Variant(qv::data::Date(d.ano, d.mes, d.dia)));
    }
    Poe(cdsDados, "CODMUNINI", Variant(c.ide.cMunIni));
    BuscaMunicipio(false);
    Poe(cdsDados, "CODMUNFIM", Variant(c.ide.cMunFim));
    BuscaMunicipio(true);
    Poe(cdsDados, "CODEXFORNECEDOR", Variant(std::to_string(fornecedor)));
    BuscaFornecedor();
    const auto* uf = cdsDados.FindField("UFFORNECEDOR");
    const bool outroEstado = uf && qv::text::Maiusculas(qv::text::Apara(uf->AsString())) != ufEmpresa;
    const std::string cfop = CfopEntradaCTe(c.ide.CFOP, outroEstado);
    const std::string id = c.infCTe.Id;
    Poe(cdsDados, "CHAVE", Variant(id.size() > 3 ? id.substr(3, 44) : std::string()));
    // Whose goods the freight carried decides its credit in the PIS/COFINS file.
    if (cdsDados.FindField("NATUREZAFRETE"))
      Poe(cdsDados, "NATUREZAFRETE",
          Variant(std::int64_t{NaturezaFreteCTe(dao ? dao->CampoEmpresa("CNPJ") : std::string(), c.rem.CNPJCPF,
                                                c.dest.CNPJCPF)}));
    // The entry CFOP by its dotted code in the company's list; absent, note and line go without one.
    Variant codCfop;
    {
      const int atual = cdsCfop.RecNo();
      for (cdsCfop.First(); !cdsCfop.Eof(); cdsCfop.Next())
        if (qv::text::Apara(cdsCfop.FieldByName("CFOP").AsString()) == cfop) {
          codCfop = cdsCfop.FieldByName("CODIGO").Value();
          break;
        }
      if (atual > 0 && !cdsCfop.IsEmpty() && codCfop.IsEmptyOrNull()) cdsCfop.SetRecNo(atual);
    }
    Poe(cdsDados, "CODCFOP", codCfop);
    cdsItens.EmptyDataSet();
    cdsItens.Append();
    Poe(cdsItens, "CODIGO", Variant(0));
    Poe(cdsItens, "CONTROLE", Variant(1));
    Poe(cdsItens, "DESCRICAO", Variant("TRANSPORTE"));
    Poe(cdsItens, "VALORBRUTO", Variant(c.vPrest.vRec));
    Poe(cdsItens, "DESCONTO", Variant(Currency()));
    Poe(cdsItens, "CODCFOP", codCfop);
    Poe(cdsItens, "CSTICMSORIGEM", Variant(1));
    if (const auto icms = IcmsDoDocumento(c.imp.ICMS); icms.situacao > 0) {
      Poe(cdsItens, "CSTICMS", Variant(icms.situacao));
      Poe(cdsItens, "BCICMS", Variant(icms.base));
      Poe(cdsItens, "ALIQUOTAICMS", Variant(icms.aliquota.ToDouble()));
      Poe(cdsItens, "VALORICMS", Variant(icms.valor));
    }
    CalculaLinha();
    cdsItens.Post();
    SomaTotais();
    const auto numero = Variant(cdsDados.FieldByName("NUMERO").AsString()).TryInt64().value_or(0);
    const auto codFornecedor = cdsDados.FieldByName("CODFORNECEDOR").IsNull()
                                   ? 0
                                   : cdsDados.FieldByName("CODFORNECEDOR").AsInteger();
    if (!qv::reports::TConsulta().VerificanotajaincluidaNFSe(static_cast<int>(numero), c.ide.serie, codFornecedor) &&
        API::Mensagem("Já existe uma nota com esta série para esse fornecedor!\r\nDeseja cancelar a operação?",
                      TmConfirma)) {
      CancelaEdicao();
      cancelou = true;
    }
  }
  gradeLinhas_->viewport()->update();
  if (!cancelou && !EmEdicao(cdsDados)) cdsDados.Edit();
}

}  // namespace qv::servicos
