// The plain ABRASF v2 municipal systems, each selected through the manager's rows from the municipality's
// registry entry, with the wire answered by the test: what each sends, how its replies are read, and how its
// settings differ from the layout's own.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include <unistd.h>

namespace unidades_planas_teste {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

const char* kRegistro =
    "[9100001]\r\nNome=Teste Elmar\r\nUF=MG\r\nProvedor=Elmar\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://elmar.teste/ws\r\nHomRecepcionar=https://elmar.teste/ws-homologacao\r\n"
    "[9100002]\r\nNome=Teste Digifred\r\nUF=RS\r\nProvedor=Digifred\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://digifred.teste/ws\r\nHomRecepcionar=https://digifred.teste/ws-homologacao\r\n"
    "[9100003]\r\nNome=Teste GestaoISS\r\nUF=MG\r\nProvedor=GestaoISS\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://gestaoiss.teste/ws\r\nHomRecepcionar=https://gestaoiss.teste/ws-homologacao\r\n"
    "[9100004]\r\nNome=Teste Camacari\r\nUF=BA\r\nProvedor=ISSCamacari\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://camacari.teste/ws\r\nHomRecepcionar=https://camacari.teste/ws-homologacao\r\n"
    "[9100005]\r\nNome=Teste ADPM\r\nUF=MG\r\nProvedor=ADPM\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://adpm.teste/ws\r\nHomRecepcionar=https://adpm.teste/ws-homologacao\r\n"
    "[9100006]\r\nNome=Teste eReceita\r\nUF=MG\r\nProvedor=eReceita\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://ereceita.teste/ws\r\nHomRecepcionar=https://ereceita.teste/ws-homologacao\r\n"
    "[9100007]\r\nNome=Teste GovDigital\r\nUF=MG\r\nProvedor=GovDigital\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://govdigital.teste/ws\r\nHomRecepcionar=https://govdigital.teste/ws-homologacao\r\n"
    "[9100008]\r\nNome=Teste GovDigital 2.01\r\nUF=MG\r\nProvedor=GovDigital\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://govdigital.teste/v201\r\nHomRecepcionar=https://govdigital.teste/v201-homologacao\r\n"
    "[9100010]\r\nNome=Teste GovDigital sem divisao\r\nUF=MG\r\nProvedor=GovDigital\r\nVersao=2.00\r\n"
    "Params=NaoDividir100:\r\nHomRecepcionar=https://govdigital.teste/ws-homologacao\r\n"
    "[9100012]\r\nNome=Teste DeISS\r\nUF=MG\r\nProvedor=DeISS\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://deiss.teste/ws\r\nHomRecepcionar=https://deiss.teste/ws-homologacao\r\n"
    "ProNameSpace=http://deiss.teste/producao/ws\r\nHomNameSpace=http://deiss.teste/homologacao/ws\r\n"
    "ProSoapAction=http://deiss.teste/producao/acao/\r\nHomSoapAction=http://deiss.teste/homologacao/acao/\r\n"
    "[9100013]\r\nNome=Teste DeISS sem ValorIss\r\nUF=MG\r\nProvedor=DeISS\r\nVersao=2.03\r\n"
    "Params=NaoGerarTag:ValorIss\r\nHomRecepcionar=https://deiss.teste/ws-homologacao\r\n"
    "HomNameSpace=http://deiss.teste/homologacao/ws\r\n"
    "[9100014]\r\nNome=Teste DeISS lista\r\nUF=MG\r\nProvedor=DeISS\r\nVersao=2.03\r\n"
    "Params=NaoGerarTag:ValTotTributos,valoriss\r\nHomRecepcionar=https://deiss.teste/ws-homologacao\r\n"
    "HomNameSpace=http://deiss.teste/homologacao/ws\r\n"
    "[9100015]\r\nNome=Teste Desenvolve\r\nUF=MG\r\nProvedor=Desenvolve\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://desenvolve.teste/ws\r\nHomRecepcionar=https://desenvolve.teste/ws-homologacao\r\n"
    "[9100016]\r\nNome=Teste Etherium\r\nUF=MG\r\nProvedor=Etherium\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://etherium.teste/ws\r\nHomRecepcionar=https://etherium.teste/ws-homologacao\r\n"
    "ProNameSpace=http://etherium.teste/producao/ws\r\nHomNameSpace=http://etherium.teste/homologacao/ws\r\n"
    "[9100017]\r\nNome=Teste Etherium 2.03\r\nUF=MG\r\nProvedor=Etherium\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://etherium.teste/v203\r\nHomRecepcionar=https://etherium.teste/v203-homologacao\r\n"
    "[9100018]\r\nNome=Teste Etherium 2.02\r\nUF=MG\r\nProvedor=Etherium\r\nVersao=2.02\r\n"
    "HomRecepcionar=https://etherium.teste/v202-homologacao\r\n"
    "[9100019]\r\nNome=Teste Fisco\r\nUF=MG\r\nProvedor=Fisco\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://fisco.teste/ws\r\nHomRecepcionar=https://fisco.teste/ws-homologacao\r\n"
    "[9100020]\r\nNome=Teste Giss\r\nUF=SP\r\nProvedor=Giss\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://giss.teste/ws\r\nHomRecepcionar=https://giss.teste/ws-homologacao\r\n"
    "[9100021]\r\nNome=Teste Adm\r\nUF=GO\r\nProvedor=Adm\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://adm.teste/ws\r\nHomRecepcionar=https://adm.teste/ws-homologacao\r\n"
    "ProNameSpace=http://adm.teste/producao/ws\r\nHomNameSpace=http://adm.teste/homologacao/ws\r\n"
    "[9100022]\r\nNome=Teste AEG\r\nUF=RS\r\nProvedor=AEG\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://aeg.teste/ws\r\nHomRecepcionar=https://aeg.teste/ws-homologacao\r\n"
    "[9100023]\r\nNome=Teste Fiorilli\r\nUF=SP\r\nProvedor=Fiorilli\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://fiorilli.teste/ws\r\nHomRecepcionar=https://fiorilli.teste/ws-homologacao\r\n"
    "[9100024]\r\nNome=Teste Fiorilli sem assinatura\r\nUF=SP\r\nProvedor=Fiorilli\r\nVersao=2.00\r\n"
    "Params=Assinar:naoassinar\r\nHomRecepcionar=https://fiorilli.teste/ws-homologacao\r\n"
    "[9100025]\r\nNome=Teste Citta\r\nUF=MG\r\nProvedor=Citta\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://citta.teste/ws\r\nHomRecepcionar=https://citta.teste/ws-homologacao\r\n"
    "[9100026]\r\nNome=Teste Coplan\r\nUF=MT\r\nProvedor=Coplan\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://coplan.teste/ws\r\nHomRecepcionar=https://coplan.teste/ws-homologacao\r\n"
    "[9100027]\r\nNome=Teste ABase\r\nUF=SP\r\nProvedor=ABase\r\nVersao=2.01\r\n"
    "[ABase]\r\nProRecepcionar=https://abase.teste/ws\r\nHomRecepcionar=https://abase.teste/ws-homologacao\r\n"
#define QV_TESTE_ACTCON(Amb, Pre)                                                                            \
  Pre "Recepcionar=https://actcon.teste/" Amb "\r\n" Pre "NameSpace=http://actcon.teste/" Amb "/ws\r\n" Pre \
      "XMLNameSpace=http://actcon.teste/" Amb "/nfse.xsd\r\n" Pre "SoapAction=http://actcon.teste/" Amb "/ws/\r\n"
    "[9100028]\r\nNome=Teste Actcon\r\nUF=MG\r\nProvedor=Actcon\r\nVersao=2.02\r\n"
    QV_TESTE_ACTCON("producao", "Pro") QV_TESTE_ACTCON("homologacao", "Hom")
    "[9100029]\r\nNome=Teste Actcon 2.01\r\nUF=MG\r\nProvedor=Actcon\r\nVersao=2.01\r\n"
    QV_TESTE_ACTCON("producao", "Pro") QV_TESTE_ACTCON("homologacao", "Hom")
    "[9100030]\r\nNome=Teste Actcon datas\r\nUF=MG\r\nProvedor=Actcon\r\nVersao=2.02\r\nParams=DataEmissao:Date\r\n"
    QV_TESTE_ACTCON("producao", "Pro") QV_TESTE_ACTCON("homologacao", "Hom")
    "[9100031]\r\nNome=Teste Asten\r\nUF=MT\r\nProvedor=Asten\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://asten.teste/ws\r\nHomRecepcionar=https://asten.teste/ws-homologacao\r\n"
    "[9100032]\r\nNome=Teste iiBrasil\r\nUF=MG\r\nProvedor=iiBrasil\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://iibrasil.teste/ws\r\nHomRecepcionar=https://iibrasil.teste/ws-homologacao\r\n"
    "[9100033]\r\nNome=Teste Isaneto\r\nUF=PA\r\nProvedor=Isaneto\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://isaneto.teste/ws\r\nHomRecepcionar=https://isaneto.teste/ws-homologacao\r\n"
    "[9100034]\r\nNome=Teste fintelISS\r\nUF=MG\r\nProvedor=fintelISS\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://fintel.teste/ws\r\nHomRecepcionar=https://fintel.teste/ws-homologacao\r\n"
    "[9100035]\r\nNome=Teste fintelISS 2.02\r\nUF=MG\r\nProvedor=fintelISS\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://fintel.teste/ws\r\nHomRecepcionar=https://fintel.teste/ws-homologacao\r\n"
    "ProXMLNameSpace=http://fintel.teste/nfse.xsd\r\n"
    "[9100036]\r\nNome=Teste EloTech\r\nUF=PR\r\nProvedor=EloTech\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://elotech.teste/ws\r\nHomRecepcionar=https://elotech.teste/ws-homologacao\r\n"
    "[9100037]\r\nNome=Teste DataSmart\r\nUF=ES\r\nProvedor=DataSmart\r\nVersao=2.02\r\nParams=AliasCidade:BANCO_TESTE\r\n"
    "ProRecepcionar=https://datasmart.teste/ws\r\nHomRecepcionar=https://datasmart.teste/ws-homologacao\r\n"
    "[9100039]\r\nNome=Teste Centi\r\nUF=GO\r\nProvedor=Centi\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://centi.teste/ws\r\nHomRecepcionar=https://centi.teste/ws-homologacao\r\n"
    "[9100040]\r\nNome=Teste Centi sem formatar\r\nUF=GO\r\nProvedor=Centi\r\nVersao=2.02\r\n"
    "Params=NaoFormatarItemServico\r\nHomRecepcionar=https://centi.teste/ws-homologacao\r\n"
    "[9100041]\r\nNome=Teste ISSDigital\r\nUF=MG\r\nProvedor=ISSDigital\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://issdigital.teste/ws\r\nHomRecepcionar=https://issdigital.teste/ws-homologacao\r\n"
    "[9100038]\r\nNome=Teste DataSmart sem alias\r\nUF=ES\r\nProvedor=DataSmart\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://datasmart.teste/ws\r\nHomRecepcionar=https://datasmart.teste/ws-homologacao\r\n"
    "[9100042]\r\nNome=Teste ISSNet\r\nUF=MS\r\nProvedor=ISSNet\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://issnet.teste/ws\r\nHomRecepcionar=https://issnet.teste/ws-homologacao\r\n"
    "[9100043]\r\nNome=Teste ISSNet Simples\r\nUF=MS\r\nProvedor=ISSNet\r\nVersao=2.04\r\n"
    "Params=TagAliquotaObrigSN\r\nHomRecepcionar=https://issnet.teste/ws-homologacao\r\n"
    "[9100044]\r\nNome=Teste ISSGoiania\r\nUF=GO\r\nProvedor=ISSGoiania\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://issgoiania.teste/ws\r\nHomRecepcionar=https://issgoiania.teste/ws-homologacao\r\n"
    "[9100045]\r\nNome=Teste ISSJoinville\r\nUF=SC\r\nProvedor=ISSJoinville\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://issjoinville.teste/ws\r\nHomRecepcionar=https://issjoinville.teste/ws-homologacao\r\n"
    "[9100046]\r\nNome=Teste Link3\r\nUF=MG\r\nProvedor=Link3\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://link3.teste/ws\r\nHomRecepcionar=https://link3.teste/ws-homologacao\r\n"
    "[9100047]\r\nNome=Teste Mitra\r\nUF=MG\r\nProvedor=Mitra\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://mitra.teste/ws\r\nHomRecepcionar=https://mitra.teste/ws-homologacao\r\n"
    "[9100048]\r\nNome=Teste MegaSoft\r\nUF=MG\r\nProvedor=MegaSoft\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://megasoft.teste/ws\r\nHomRecepcionar=https://megasoft.teste/ws-homologacao\r\n"
    "[9100049]\r\nNome=Teste Tributus\r\nUF=RN\r\nProvedor=Tributus\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://tributus.teste/ws\r\nHomRecepcionar=https://tributus.teste/ws-homologacao\r\n"
    "[9100140]\r\nNome=Teste Tiplan\r\nUF=RJ\r\nProvedor=Tiplan\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://tiplan.teste/ws\r\nHomRecepcionar=https://tiplan.teste/ws-homologacao\r\n"
    "[9100141]\r\nNome=Teste Betha\r\nUF=SC\r\nProvedor=Betha\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://betha.teste/ws\r\nHomRecepcionar=https://betha.teste/ws-homologacao\r\n"
    "[9100150]\r\nNome=Teste DSF\r\nUF=SP\r\nProvedor=DSF\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://dsf.teste/ws\r\nHomRecepcionar=https://dsf.teste/ws-homologacao\r\n"
    "[9100151]\r\nNome=Teste DSF 2.03\r\nUF=SP\r\nProvedor=DSF\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://dsf.teste/v203\r\nHomRecepcionar=https://dsf.teste/v203-homologacao\r\n"
    "[9100152]\r\nNome=Teste Abaco\r\nUF=MT\r\nProvedor=Abaco\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://abaco.teste/ws\r\nHomRecepcionar=https://abaco.teste/ws-homologacao\r\n"
    "[9100153]\r\nNome=Teste DBSeller\r\nUF=RS\r\nProvedor=DBSeller\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://dbseller.teste/ws\r\nHomRecepcionar=https://dbseller.teste/ws-homologacao\r\n"
    "ProNameSpace=http://dbseller.teste/webservice/producao\r\nHomNameSpace=http://dbseller.teste/webservice/homologacao\r\n"
    "[9100160]\r\nNome=Teste SilTecnologia\r\nUF=MG\r\nProvedor=SilTecnologia\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://siltecnologia.teste/ws\r\nHomRecepcionar=https://siltecnologia.teste/ws-homologacao\r\n"
    "[9100161]\r\nNome=Teste SimplISS\r\nUF=SP\r\nProvedor=SimplISS\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://simpliss.teste/ws\r\nHomRecepcionar=https://simpliss.teste/ws-homologacao\r\n"
    "[9100162]\r\nNome=Teste SimplISS Quatro Casas\r\nUF=SP\r\nProvedor=SimplISS\r\nVersao=2.03\r\n"
    "Params=Aliquota4Casas\r\nHomRecepcionar=https://simpliss.teste/ws-homologacao\r\n"
    "[9100163]\r\nNome=Teste WebISS\r\nUF=MG\r\nProvedor=WebISS\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://webiss.teste/ws\r\nHomRecepcionar=https://webiss.teste/ws-homologacao\r\n"
    "[9100170]\r\nNome=Teste PublicSoft\r\nUF=PB\r\nProvedor=PublicSoft\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://publicsoft.teste/ws\r\nHomRecepcionar=https://publicsoft.teste/ws-homologacao\r\n"
    "[9100154]\r\nNome=Teste Pronim\r\nUF=RS\r\nProvedor=Pronim\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://pronim.teste/ws\r\nHomRecepcionar=https://pronim.teste/ws-homologacao\r\n"
    "[9100155]\r\nNome=Teste Pronim 2.03\r\nUF=RS\r\nProvedor=Pronim\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://pronim.teste/v203\r\nHomRecepcionar=https://pronim.teste/v203-homologacao\r\n"
    "[9100156]\r\nNome=Teste Pronim com decimais\r\nUF=RS\r\nProvedor=Pronim\r\nVersao=2.02\r\n"
    "Params=NaoSuprimirDecimais\r\nHomRecepcionar=https://pronim.teste/ws-homologacao\r\n"
    "[9100171]\r\nNome=Teste Tecnos\r\nUF=RS\r\nProvedor=Tecnos\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://tecnos.teste/ws\r\nHomRecepcionar=https://tecnos.teste/ws-homologacao\r\n"
    "[9100172]\r\nNome=Teste SigCorp\r\nUF=PR\r\nProvedor=SigCorp\r\nVersao=2.03\r\n"
    "Params=FormatoData:NFSeMMDDAAAA,CancMMDDAAAA\r\n"
    "ProRecepcionar=https://sigcorp.teste/ws\r\nHomRecepcionar=https://sigcorp.teste/ws-homologacao\r\n"
    "[9100173]\r\nNome=Teste SigCorp 2.04\r\nUF=PR\r\nProvedor=SigCorp\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://sigcorp.teste/v204\r\nHomRecepcionar=https://sigcorp.teste/v204-homologacao\r\n"
    "ProNameSpace=http://sigcorp.teste/producao/ws\r\nHomNameSpace=http://sigcorp.teste/homologacao/ws\r\n"
    "[9100174]\r\nNome=Teste SigCorp dias\r\nUF=PR\r\nProvedor=SigCorp\r\nVersao=2.03\r\n"
    "Params=FormatoData:NFSeDDMMAAAA,CancDDMMAAAA\r\nHomRecepcionar=https://sigcorp.teste/ws-homologacao\r\n"
    "[9100175]\r\nNome=Teste SigCorp ws\r\nUF=PR\r\nProvedor=SigCorp\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://sigcorp.teste/v204\r\nProNameSpace=http://sigcorp.teste/producao/ws\r\nProSoapAction=ws\r\n"
    "[9100176]\r\nNome=Teste Sigep\r\nUF=GO\r\nProvedor=Sigep\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://sigep.teste/ws\r\nHomRecepcionar=https://sigep.teste/ws-homologacao\r\n"
    "[9100218]\r\nNome=Teste RLZ\r\nUF=RS\r\nProvedor=RLZ\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://rlz.teste/ws\r\nHomRecepcionar=https://rlz.teste/ws-homologacao\r\n"
    "[9100219]\r\nNome=Teste EL\r\nUF=ES\r\nProvedor=EL\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://el.teste/ws\r\nHomRecepcionar=https://el.teste/ws-homologacao\r\n"
    "[9100177]\r\nNome=Teste TcheInfo\r\nUF=RS\r\nProvedor=TcheInfo\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://tcheinfo.teste/ws\r\nHomRecepcionar=https://tcheinfo.teste/ws\r\n"
    "[9100178]\r\nNome=Teste ModernizacaoPublica\r\nUF=MG\r\nProvedor=ModernizacaoPublica\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://modernizacao.teste/ws\r\nHomRecepcionar=https://modernizacao.teste/ws-homologacao\r\n"
    "[9100179]\r\nNome=Teste Libre\r\nUF=SP\r\nProvedor=Libre\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://libre.teste/ws\r\nHomRecepcionar=https://libre.teste/ws-homologacao\r\n"
    "ProNameSpace=http://libre.teste/producao/ws\r\nHomNameSpace=http://libre.teste/homologacao/ws\r\n"
    "[9100190]\r\nNome=Teste SystemPro\r\nUF=RS\r\nProvedor=SystemPro\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://systempro.teste/NfseService/NfseService\r\n"
    "HomRecepcionar=https://systempro.teste/NfseService_Homolog/NfseService_Homolog\r\n"
    "[9100191]\r\nNome=Teste SystemPro com grupo\r\nUF=RS\r\nProvedor=SystemPro\r\nVersao=2.01\r\n"
    "Params=GerarGrupoRps\r\nHomRecepcionar=https://systempro.teste/NfseService_Homolog/NfseService_Homolog\r\n"
    "[9100192]\r\nNome=Teste Sintese\r\nUF=MG\r\nProvedor=Sintese\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://sintese.teste/ws\r\nHomRecepcionar=https://sintese.teste/ws-homologacao\r\n"
    "[9100193]\r\nNome=Teste Sudoeste\r\nUF=BA\r\nProvedor=Sudoeste\r\nVersao=2.02\r\n"
    "ProRecepcionar=https://sudoeste.teste/ws\r\nHomRecepcionar=https://sudoeste.teste/ws-homologacao\r\n"
    "[9100330]\r\nNome=Teste Sistemas4R\r\nUF=SP\r\nProvedor=Sistemas4R\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://sistemas4r.teste/ws\r\nHomRecepcionar=https://sistemas4r.teste/ws-homologacao\r\n"
    "[9100350]\r\nNome=Teste Infisc\r\nUF=RS\r\nProvedor=Infisc\r\nVersao=2.03\r\n"
    "ProRecepcionar=https://infisc.teste/ws\r\nHomRecepcionar=https://infisc.teste/ws-homologacao\r\n"
    "[9100351]\r\nNome=Teste Infisc 2.01\r\nUF=RS\r\nProvedor=Infisc\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://infisc.teste/v201\r\nHomRecepcionar=https://infisc.teste/v201-homologacao\r\n"
    "[9100352]\r\nNome=Teste IPM 2.04\r\nUF=SC\r\nProvedor=IPM\r\nVersao=2.04\r\n"
    "ProRecepcionar=https://ipm.teste/ws\r\nHomRecepcionar=https://ipm.teste/ws-homologacao\r\n"
    "[9100331]\r\nNome=Teste SiapSistemas\r\nUF=PA\r\nProvedor=SiapSistemas\r\nVersao=2.03\r\nParams=AliasCidade:Santarem\r\n"
    "ProRecepcionar=https://siap.teste/ws\r\nHomRecepcionar=https://siap.teste/ws-homologacao\r\n"
    "[9100332]\r\nNome=Teste SiapSistemas sem alias\r\nUF=PA\r\nProvedor=SiapSistemas\r\nVersao=2.03\r\n"
    "HomRecepcionar=https://siap.teste/ws-homologacao\r\n"
    "[9100310]\r\nNome=Teste VersaTecnologia\r\nUF=MG\r\nProvedor=VersaTecnologia\r\nVersao=2.02\r\n"
    "Params=URLProducao:versa.teste|URLHomologacao:homologa.versa.teste:8443\r\n"
    "ProRecepcionar=https://versa.teste/webservices/2.02/servicos\r\n"
    "HomRecepcionar=https://homologa.versa.teste:8443/webservices/2.02/servicos\r\n"
    "ProNameSpace=http://versa.teste/webservices/2.02/servicos\r\n"
    "HomNameSpace=http://homologa.versa.teste/webservices/2.02/servicos\r\n"
    "ProXMLNameSpace=http://versa.teste/webservices/2.02/nfse_v202.xsd\r\n"
    "[9100311]\r\nNome=Teste VersaTecnologia 2.01\r\nUF=MG\r\nProvedor=VersaTecnologia\r\nVersao=2.01\r\n"
    "Params=URLProducao:versa201.teste|URLHomologacao:homologa.versa201.teste\r\n"
    "ProRecepcionar=https://versa201.teste/webservice/servicos\r\n"
    "HomRecepcionar=https://homologa.versa201.teste/webservice/servicos\r\n"
    "ProNameSpace=http://versa201.teste/webservice/servicos\r\n"
    "HomNameSpace=http://homologa.versa201.teste/webservice/servicos\r\n"
    "ProXMLNameSpace=http://versa201.teste/schema/nfse_v201.xsd\r\n"
    "[9100312]\r\nNome=Teste VersaTecnologia 2.00\r\nUF=MG\r\nProvedor=VersaTecnologia\r\nVersao=2.00\r\n"
    "Params=URLProducao:versa200.teste\r\nProRecepcionar=https://versa200.teste/webservices/2.02/servicos\r\n"
    "HomRecepcionar=https://homologa.versa200.teste/webservices/2.02/servicos\r\n"
    "ProNameSpace=http://versa200.teste/webservices/2.02/servicos\r\n"
    "HomNameSpace=http://homologa.versa200.teste/webservices/2.02/servicos\r\n"
    "[9100313]\r\nNome=Teste Prodata\r\nUF=GO\r\nProvedor=Prodata\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://prodata.teste/ws\r\nHomRecepcionar=https://prodata.teste/ws-homologacao\r\n"
    "[9100314]\r\nNome=Teste Prodata so producao\r\nUF=GO\r\nProvedor=Prodata\r\nVersao=2.01\r\n"
    "ProRecepcionar=https://prodata.teste/ws\r\n"
    "[9100315]\r\nNome=Teste SiapNet\r\nUF=SP\r\nProvedor=SiapNet\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://siapnet.teste/ws\r\nHomRecepcionar=https://siapnet.teste/ws-homologacao\r\n"
    "[9100320]\r\nNome=Teste NEAInformatica\r\nUF=MS\r\nProvedor=NEAInformatica\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://nea.teste/ws\r\nHomRecepcionar=https://nea.teste/ws-homologacao\r\n"
    "[9100321]\r\nNome=Teste Siam\r\nUF=MG\r\nProvedor=Siam\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://siam.teste/Nfse.svc\r\nHomRecepcionar=https://siam.teste/homologacao/Nfse.svc\r\n"
    "[9100322]\r\nNome=Teste NotaInteligente\r\nUF=MG\r\nProvedor=NotaInteligente\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://notainteligente.teste/ws\r\nHomRecepcionar=https://notainteligente.teste/ws-homologacao\r\n"
    "ProNameSpace=http://notainteligente.teste/producao\r\nHomNameSpace=http://notainteligente.teste/homologacao\r\n"
    "[9100323]\r\nNome=Teste NotaInteligente sem namespace\r\nUF=MG\r\nProvedor=NotaInteligente\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://notainteligente.teste/ws\r\nHomRecepcionar=https://notainteligente.teste/ws-homologacao\r\n"
    "[9100324]\r\nNome=Teste SafeWeb\r\nUF=RS\r\nProvedor=SafeWeb\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://safeweb.teste/nfse.asmx\r\nHomRecepcionar=https://safeweb.teste/homologacao/nfse.asmx\r\n"
    "[9100325]\r\nNome=Teste Siam so producao\r\nUF=MG\r\nProvedor=Siam\r\nVersao=2.00\r\n"
    "ProRecepcionar=https://siam.teste/Nfse.svc\r\n";
#undef QV_TESTE_ACTCON

// The layout's own defaults under a unit that changes nothing, to compare a unit's settings against.
const TDescricaoUnidade kBase{
    "Base", "Base", "Base", "Base", [](TNFSeXProvider&, TEstadoUnidade&) {},
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); }, {}};

class Componente : public TMotorNFSeX {
 public:
  struct Envio {
    std::string dados, url, acao, tipo;
  };
  std::vector<Envio> envios;
  std::vector<std::string> respostas;
  const TDescricaoUnidade* fixa = nullptr;  // a unit chosen by the test instead of the manager's row

  Componente() {
    OnTransmit = [this](const std::string& d, const std::string& u, const std::string& a, const std::string& tipo,
                        std::string& resposta, int& http, int&) {
      envios.push_back({d, u, a, tipo});
      resposta = respostas.empty() ? std::string() : respostas.front();
      if (!respostas.empty()) respostas.erase(respostas.begin());
      http = 200;
    };
    Aguardar = [](unsigned) {};
  }
  TProvedorDeclarativoAbrasfV2& Provedor() { return dynamic_cast<TProvedorDeclarativoAbrasfV2&>(*Provider()); }

 protected:
  INFSeXProviderRef CriarProvider() override {
    if (fixa) return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(this, *fixa);
    return TMotorNFSeX::CriarProvider();
  }
};

// One plain unit: its municipality in the test registry and the reply wrapping it answers with.
std::string Dados(const std::string& envelope);

struct Caso {
  const char* nome;
  int municipio;
  const TDescricaoUnidade* unidade;
  const char* url;
  // Values of the settings snapshot that differ from the layout's, as "key = value" lines of the unit.
  std::set<std::string> diferencas;
  // What the emission request must hold, and the signatures in its data (the RPS and the batch).
  std::vector<std::string> trechos;
  int assinaturas = 0;
  bool semCodigoPais = false;
  // When a zero rate is written: never (the layout), only for a Simples Nacional provider, or always.
  enum { Nunca, DoSimples, Sempre } aliquotaZero = Nunca;
  std::string baseAcao = "http://nfse.abrasf.org.br/";  // what each SOAPAction begins with
  // The system takes emission and competence with the time of day where the schema has a date.
  bool datasComHora = false;
  const char* tagRetorno = "outputXML";  // the element the reply carries the escaped answer in
  bool semSoapAction = false;
  // How the system's answers give dates: the layout's form, or without the time month or day first.
  enum { Iso, MesPrimeiro, DiaPrimeiro } datas = Iso;
  // The element the system answers a synchronous batch with.
  const char* respostaSincrona = "EnviarLoteRpsSincronoResposta";
  // How the system wraps an answer, where it is not the plain escaped one.
  std::string (*embrulho)(const char* operacao, const std::string& abrasf) = nullptr;
  // The batch as sent turned into its ABRASF v2 form, where the system's differs, for the schema.
  std::string (*comoAbrasf)(std::string lote) = nullptr;
  const char* tipo = "text/xml";    // the content type of every request, before the action
  bool acaoComMinuscula = false;    // the operation in the SOAPAction begins in lower case
  bool soLoteAssinado = false;      // the batch is signed, not its RPS
  const char* esquemaProprio = nullptr;  // the system's own schema, which every message names
  // The SOAPAction of a system that does not build it from a base and the operation's name.
  std::string (*acaoPropria)(const char* operacao) = nullptr;
  // How the test issues: synchronously, or by the asynchronous batch where the system takes nothing else.
  TmodoEnvio modo = meLoteSincrono;
  // The message of a request where the system sends it unwrapped, rebuilt as the signed document; the
  // escaped or marked-up one of the other forms when null.
  std::string (*mensagem)(const std::string& envelope) = nullptr;
  bool semAcentos = false;  // the system's answers are read without accents
  // The cancellation's answer is read for its date and request only, with no situation set.
  bool cancelamentoSemSituacao = false;
  // The folder of the system's written schema variant the batch is checked against; the ABRASF one when null.
  const char* variante = nullptr;
  // The system offers no cancellation: it stops before anything is sent.
  bool semCancelamento = false;
  // The RPS's declaration has no Id: its signature covers the RPS whole, signed before the batch held it.
  bool rpsAssinadoInteiro = false;
  // A signing system that leaves its cancellation unsigned.
  bool cancelamentoSemAssinatura = false;
  // The element of the RPS that holds its signature.
  const char* paiDaAssinaturaRps = "Rps";
  // The reason the cancellation gives, where the system requires one.
  const char* motivoCancelamento = "";
  // The system offers no query by RPS: it stops before anything is sent, and the rejection is read from a
  // cancellation.
  bool semConsultaRps = false;
  // The element of the RPS whose Id its signature references.
  const char* grupoAssinadoRps = "InfDeclaracaoPrestacaoServico";
  std::string Mensagem(const std::string& envelope) const { return mensagem ? mensagem(envelope) : Dados(envelope); }
  // The SOAPAction the system sends for the operation.
  std::string Acao(const char* operacao) const {
    if (acaoPropria) return acaoPropria(operacao);
    std::string op = operacao;
    if (acaoComMinuscula) op[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(op[0])));
    return semSoapAction ? std::string() : baseAcao + op;
  }
};

// A SOAP 1.2 answer with the body given.
std::string Soap12(const std::string& corpo) {
  return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>" + corpo +
         "</soap:Body></soap:Envelope>";
}
std::string EscaparTexto(std::string s);

// Fisco answers under the operation's name in lower camel case followed by Result, the synchronous batch
// under the asynchronous reply's name.
std::string RespostaFisco(const char* operacao, const std::string& abrasf) {
  std::string op = operacao;
  op[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(op[0])));
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta");
  return Soap12("<" + op + "Response xmlns=\"http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx\"><" + op +
                "Result>" + EscaparTexto(a) + "</" + op + "Result></" + op + "Response>");
}

// Giss answers with the ABRASF document as markup under return and outputXML.
std::string RespostaGiss(const char* operacao, const std::string& abrasf) {
  return Soap12(std::string("<ns2:") + operacao + "Response xmlns:ns2=\"http://nfse.abrasf.org.br\"><return><outputXML>" +
                abrasf + "</outputXML></return></ns2:" + operacao + "Response>");
}

std::string Resposta(const std::string& tag, const char* operacao, const std::string& abrasf);
// Sudoeste answers under the operation's "…Return" element behind its marker, its messages as Erro elements.
std::string RespostaSudoeste(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "<MensagemRetorno>", "<Erro>");
  qv::text::TrocaTodos(a, "</MensagemRetorno>", "</Erro>");
  std::string r = Resposta(std::string(operacao) + "Return", operacao, a);
  qv::text::TrocaTodos(r, "Return>&lt;", "Return> @@RETORNO&lt;");
  return r;
}
// Sudoeste's message, escaped in Nfsedadosmsg.
std::string MensagemSudoeste(const std::string& envelope) {
  const auto i = envelope.find("<Nfsedadosmsg>");
  if (i == std::string::npos) return {};
  std::string d = envelope.substr(i + 14, envelope.find("</Nfsedadosmsg>") - i - 14);
  qv::text::TrocaTodos(d, "&lt;", "<");
  qv::text::TrocaTodos(d, "&gt;", ">");
  qv::text::TrocaTodos(d, "&quot;", "\"");
  qv::text::TrocaTodos(d, "&amp;", "&");
  return d;
}
// NEAInformatica answers with the ABRASF answer as markup under outputXML, its root named after the
// operation's response.
std::string RespostaNEAInformatica(const char* operacao, const std::string& abrasf) {
  const std::string resposta = std::string(operacao) + "Response";
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><nfse:" + resposta +
         " xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>" +
         std::regex_replace(abrasf, std::regex("^<([A-Za-z]+)>(.*)</\\1>$"), "<" + resposta + ">$2</" + resposta + ">") +
         "</outputXML></nfse:" + resposta + "></soap:Body></soap:Envelope>";
}
// The message escaped in the element named, back to markup.
std::string EscapadaEm(const std::string& envelope, const std::string& elemento) {
  const auto i = envelope.find("<" + elemento + ">");
  if (i == std::string::npos) return {};
  const auto inicio = i + elemento.size() + 2;
  std::string d = envelope.substr(inicio, envelope.find("</" + elemento + ">", inicio) - inicio);
  qv::text::TrocaTodos(d, "&lt;", "<");
  qv::text::TrocaTodos(d, "&gt;", ">");
  qv::text::TrocaTodos(d, "&quot;", "\"");
  qv::text::TrocaTodos(d, "&amp;", "&");
  return d;
}
// SafeWeb's message, escaped in the operation's own parameter element after the header.
std::string MensagemSafeWeb(const std::string& envelope) {
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("</cabecalho><([A-Za-z]+)>"))) return {};
  return EscapadaEm(envelope, m[1].str());
}
// Siam's message, escaped in tem:param; its SOAPAction the .NET interface's operation, named as the request.
std::string MensagemSiam(const std::string& envelope) { return EscapadaEm(envelope, "tem:param"); }
std::string AcaoSiam(const char* operacao) {
  const std::string op = operacao;
  return "http://tempuri.org/INfse/" + std::string(op == "CancelarNfse" ? "CancelarNfseEnvio" : "EnviarLoteRpsSincronoEnvio");
}
std::string LoteSiamComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, "http://www.siam.com.br/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd");
  return lote;
}
// Sintese names the query by RPS ConsultarNfseRps in its SOAPAction.
std::string AcaoSintese(const char* operacao) {
  const std::string op = operacao;
  return "http://nfse.sintese.com.br/" + (op == "ConsultarNfsePorRps" ? std::string("ConsultarNfseRps") : op);
}
// Fisco's message goes without the namespace declaration.
// Tributus names its identifier attributes "id"; the written schema knows them as "Id".
std::string IdComoAbrasf(std::string lote) { return std::regex_replace(lote, std::regex(" id=\""), " Id=\""); }
std::string ComNameSpaceAbrasf(std::string lote) {
  lote.insert(lote.find_first_of(" >"), " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
  return lote;
}
// Adm's batch is in its own schema's namespace with the credentials and the answer switch inside.
std::string SemCredenciaisAdm(std::string lote) {
  lote = std::regex_replace(lote, std::regex("<Key>.*</RequestId>|<Resposta>1</Resposta>"), "");
  qv::text::TrocaTodos(lote, "http://www.admnotafiscal.com.br/nfse_v201.xsd", "http://www.abrasf.org.br/nfse.xsd");
  return lote;
}
// Adm answers with the ABRASF document as markup under the operation's Result, the query by RPS under its
// own name.
std::string RespostaAdm(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsResposta");
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><") +
         operacao + "Response xmlns=\"http://adm.teste/homologacao/ws\"><" + operacao + "Result>" + a + "</" + operacao +
         "Result></" + operacao + "Response></soap:Body></soap:Envelope>";
}

// AEG answers with the ABRASF answer's children under return and DocumentElement, each message as a
// Resultado.
std::string RespostaAEG(const char* operacao, const std::string& abrasf) {
  std::string a = std::regex_replace(abrasf, std::regex("^<[^>]+>|</[^>]+>$"), "");
  a = std::regex_replace(a, std::regex("</?ListaMensagemRetorno>"), "");
  qv::text::TrocaTodos(a, "MensagemRetorno>", "Resultado>");
  qv::text::TrocaTodos(a, "Codigo>", "ResultadoCodigo>");
  qv::text::TrocaTodos(a, "<Mensagem>", "<ResultadoErro>");
  qv::text::TrocaTodos(a, "</Mensagem>", "</ResultadoErro>");
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:") +
         operacao + "Response xmlns:ns1=\"urn:AEGNFSeIntf-IAEGNFSe\"><return><DocumentElement>" + a +
         "</DocumentElement></return></ns1:" + operacao + "Response></soap:Body></soap:Envelope>";
}
std::string SemMetodoInfo(std::string lote) {
  return std::regex_replace(lote, std::regex("<MetodoInfo>.*</MetodoInfo>"), "");
}

// Coplan answers with the ABRASF document in CDATA under outputXML; its actions name the operation in
// capitals under the vendor's service.
std::string RespostaCoplan(const char* operacao, const std::string& abrasf) {
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><") +
         operacao + "Response><outputXML><![CDATA[" +
         abrasf + "]]></outputXML></" + operacao + "Response></soap:Body></soap:Envelope>";
}
std::string AcaoCoplan(const char* operacao) {
  std::string op = operacao;
  for (auto& ch : op) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "Tributarioaction/ANFSE_WEB_SERVICE." + op;
}

// ISSGoiania answers each operation under its own "Result", the query by RPS named ConsultarNfseRps.
std::string Resposta(const std::string& tag, const char* operacao, const std::string& abrasf);
std::string NaOperacaoISSGoiania(const char* operacao) {
  return std::string_view(operacao) == "ConsultarNfsePorRps" ? "ConsultarNfseRps" : operacao;
}
std::string RespostaISSGoiania(const char* operacao, const std::string& abrasf) {
  return Resposta("", NaOperacaoISSGoiania(operacao).c_str(), abrasf);
}
std::string AcaoISSGoiania(const char* operacao) {
  return "http://nfse.goiania.go.gov.br/ws/" + NaOperacaoISSGoiania(operacao);
}
// ISSGoiania's message, escaped in the ArquivoXML element.
std::string MensagemISSGoiania(const std::string& envelope) {
  const auto i = envelope.find("<ws:ArquivoXML>");
  if (i == std::string::npos) return {};
  std::string d = envelope.substr(i + 15, envelope.find("</ws:ArquivoXML>") - i - 15);
  qv::text::TrocaTodos(d, "&lt;", "<");
  qv::text::TrocaTodos(d, "&gt;", ">");
  qv::text::TrocaTodos(d, "&quot;", "\"");
  qv::text::TrocaTodos(d, "&amp;", "&");
  return d;
}

// ISSJoinville answers with the ABRASF document itself as the body; its actions name the request's root.
std::string RespostaISSJoinville(const char*, const std::string& abrasf) {
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + abrasf +
         "</soap:Body></soap:Envelope>";
}
std::string AcaoISSJoinville(const char* operacao) {
  static const std::map<std::string, std::string> raizes = {{"RecepcionarLoteRps", "EnviarLoteRpsEnvio"},
                                                            {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
                                                            {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
                                                            {"CancelarNfse", "CancelarNfseEnvio"}};
  return "http://nfemwshomologacao.joinville.sc.gov.br/" + raizes.at(operacao);
}

// Link3 and Mitra answer with the ABRASF document as markup under return and outputXML.
std::string RespostaDoisNiveis(const char* operacao, const std::string& abrasf) {
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns:") +
         operacao + "Response xmlns:ns=\"http://nfse.abrasf.org.br\"><return><outputXML>" + abrasf +
         "</outputXML></return></ns:" + operacao + "Response></soap:Body></soap:Envelope>";
}
// Link3's message, escaped directly in its operation element.
std::string MensagemLink3(const std::string& envelope) {
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("<tns:[A-Za-z]+>(.*)</tns:[A-Za-z]+>"))) return {};
  std::string d = m[1].str();
  qv::text::TrocaTodos(d, "&lt;", "<");
  qv::text::TrocaTodos(d, "&gt;", ">");
  qv::text::TrocaTodos(d, "&quot;", "\"");
  qv::text::TrocaTodos(d, "&amp;", "&");
  return d;
}

// ISSNet 2.04 answers with the ABRASF document escaped directly inside the operation's response.
std::string EscaparTexto(std::string s);
std::string RespostaISSNet204(const char* operacao, const std::string& abrasf) {
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><") +
         operacao + "Response xmlns=\"http://nfse.abrasf.org.br\">" + EscaparTexto(abrasf) + "</" + operacao +
         "Response></soap:Body></soap:Envelope>";
}

// Fiorilli answers with the ABRASF document as markup inside the operation's response.
std::string RespostaFiorilli(const char* operacao, const std::string& abrasf) {
  std::string op = operacao;
  op[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(op[0])));
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" + op +
         "Response xmlns:ns2=\"http://ws.issweb.fiorilli.com.br/\">" + abrasf + "</ns2:" + op +
         "Response></soap:Body></soap:Envelope>";
}

// Citta answers with the ABRASF document itself as the body.
std::string RespostaCitta(const char*, const std::string& abrasf) {
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + abrasf +
         "</soap:Body></soap:Envelope>";
}
// Citta's batch under the system's names, back to the layout's.
std::string LoteCittaComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, "nfse:RecepcionarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoEnvio");
  qv::text::TrocaTodos(lote, "<rps>", "<Rps>");
  qv::text::TrocaTodos(lote, "</rps>", "</Rps>");
  return ComNameSpaceAbrasf(lote);
}

std::string Resposta(const std::string& tag, const char* operacao, const std::string& abrasf);
// ABase's operations by the names of its own service, in its actions and in the Result its answers come in.
std::string OperacaoABase(const char* operacao) {
  const std::string op = operacao;
  return op == "ConsultarNfsePorRps" ? "ConsultaNfseRps" : op == "CancelarNfse" ? "CancelaNfse" : op;
}
std::string RespostaABase(const char* operacao, const std::string& abrasf) {
  return Resposta(OperacaoABase(operacao) + "Result", operacao, abrasf);
}
std::string AcaoABase(const char* operacao) { return "http://nfse.abase.com.br/NFSeWS/" + OperacaoABase(operacao); }
std::string LoteABaseComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, "http://nfse.abase.com.br/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd");
  return lote;
}

// Betha 2.02: its messages in its own namespace, each SOAPAction a bare word ending in "Envio".
constexpr const char* kNameSpaceBetha202 = "http://www.betha.com.br/e-nota-contribuinte-ws";
std::string LoteBethaComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, kNameSpaceBetha202, "http://www.abrasf.org.br/nfse.xsd");
  return lote;
}
std::string AcaoBetha(const char* operacao) {
  std::string op = operacao;
  if (op == "ConsultarNfsePorRps") op = "ConsultarNfseRps";
  return op + "Envio";
}

// DSF 2.0x: the message as markup inside its operation element, without the schema's namespace, which the
// schema check puts back on its root.
std::string MensagemNaOperacao(const std::string& envelope) {
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("<soapenv:Body><nfse:[A-Za-z]+>(.*)</nfse:[A-Za-z]+></soapenv:Body>")))
    return {};
  return m[1].str();
}
std::string ComNameSpaceAbrasfNaRaiz(std::string lote) {
  lote.insert(lote.find_first_of(" >"), " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
  return lote;
}
// Infisc 2.0x answers with the ABRASF document as markup directly under the operation's response.
std::string RespostaInfisc2(const char* operacao, const std::string& abrasf) {
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><") +
         operacao + "Response xmlns=\"http://nfse.abrasf.org.br\">" + abrasf + "</" + operacao +
         "Response></soap:Body></soap:Envelope>";
}
// Infisc 2.03's messages in the web-service namespace, as the schema's.
std::string NoEsquemaInfisc203(std::string lote) {
  qv::text::TrocaTodos(lote, "xmlns=\"http://nfse.abrasf.org.br\"", "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
  return lote;
}
// IPM 2.04 answers with the ABRASF document escaped under return, the query by RPS under its own name,
// each note one level deeper in item.
std::string NfseEmItem(std::string a) {
  qv::text::TrocaTodos(a, "<Nfse>", "<item><Nfse>");
  qv::text::TrocaTodos(a, "</Nfse>", "</Nfse></item>");
  return a;
}
std::string RespostaIPM204(const char* operacao, const std::string& abrasf) {
  std::string a = NfseEmItem(abrasf);
  qv::text::TrocaTodos(a, "ConsultarNfseRpsResposta", "ConsultarNFSePorRpsResposta");
  return Resposta("return", operacao, a);
}
// Its SOAPAction names the message's root after IPM's namespace.
std::string AcaoIPM204(const char* operacao) {
  const std::string op = operacao;
  return "http://ws.ipm.com.br/nfse#" + std::string(op == "RecepcionarLoteRpsSincrono" ? "EnviarLoteRpsSincronoEnvio"
                                                     : op == "ConsultarNfsePorRps"      ? "ConsultarNfseRpsEnvio"
                                                     : op == "CancelarNfse"             ? "CancelarNfseEnvio"
                                                                                        : op);
}
// Its message: the children of the root inside the net element of the root's name, given back their root
// in the schema's namespace.
std::string MensagemIPM204(const std::string& envelope) {
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("<soapenv:Body><net:([A-Za-z]+)>(.*)</net:\\1></soapenv:Body>")))
    return {};
  return "<" + m[1].str() + " xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + m[2].str() + "</" + m[1].str() + ">";
}
// SimplISS 2.03: each SOAPAction under "/INfseService/", the query by RPS without its "Por".
std::string AcaoSimplISS203(const char* operacao) {
  std::string op = operacao;
  if (op == "ConsultarNfsePorRps") op = "ConsultarNfseRps";
  return "http://nfse.abrasf.org.br/INfseService/" + op;
}

// A snapshot's differences with every service's schema the one file named.
std::set<std::string> ComEsquema(std::set<std::string> d, const std::string& esquema) {
  for (const char* s : {"AbrirSessao", "CancelarNFSe", "ConsultarDFe", "ConsultarEvento", "ConsultarLinkNFSe",
                        "ConsultarLote", "ConsultarNFSe", "ConsultarNFSePorChave", "ConsultarNFSePorFaixa",
                        "ConsultarNFSeRps", "ConsultarNFSeServicoPrestado", "ConsultarNFSeServicoTomado",
                        "ConsultarParam", "ConsultarSeqRps", "ConsultarSituacao", "EnviarEvento", "FecharSessao",
                        "GerarNFSe", "GerarToken", "Recepcionar", "RecepcionarSincrono", "SubstituirNFSe", "Teste"})
    d.insert(std::string(s) + " = " + esquema);
  return d;
}

// Abaco 2.04: the Abaco namespace, "action/AA24_", the operation in capitals and ".Execute".
std::string AcaoAbaco204(const char* operacao) {
  std::string op = operacao;
  for (char& ch : op) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "http://www.e-nfs.com.braction/AA24_" + op + ".Execute";
}

std::string MensagemAbaco204(const std::string& envelope) {
  const auto i = envelope.find("<e:Nfsedadosmsg>") + 16;
  std::string d = envelope.substr(i, envelope.find("</e:Nfsedadosmsg>", i) - i);
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}

// DBSeller 2.04: its messages in the ABRASF v1 namespace and its batch without a version, both as the
// ABRASF v2 schema has them.
std::string LoteDBSellerComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd");
  qv::text::TrocaTodos(lote, "<LoteRps>", "<LoteRps versao=\"2.04\">");
  return lote;
}

// Pronim 2.0x: the synchronous batch under EnviarLoteRpsSincrono, every answer in its operation's Result.
std::string NaOperacaoPronim(const char* operacao) {
  return std::string_view(operacao) == "RecepcionarLoteRpsSincrono" ? "EnviarLoteRpsSincrono" : operacao;
}
std::string RespostaPronim(const char* operacao, const std::string& abrasf) {
  return Resposta("", NaOperacaoPronim(operacao).c_str(), abrasf);
}
std::string AcaoPronim(const char* operacao) {
  const std::string op = NaOperacaoPronim(operacao);
  return "http://tempuri.org/" + std::string(op.starts_with("Consultar") ? "INFSEConsultas/" : "INFSEGeracao/") + op;
}

// A snapshot's differences with every message built without a namespace.
std::set<std::string> SemNameSpace(std::set<std::string> d) {
  for (const char* s : {"AbrirSessao =  |  | ", "CancelarNFSe =  | Pedido | InfPedidoCancelamento",
                        "ConsultarDFe =  |  | ", "ConsultarEvento =  |  | ", "ConsultarLinkNFSe =  |  | ",
                        "ConsultarLote =  | ConsultarLoteRpsEnvio | ", "ConsultarNFSe =  | ConsultarNfseEnvio | ",
                        "ConsultarNFSePorChave =  |  | ", "ConsultarNFSePorFaixa =  | ConsultarNfseFaixaEnvio | ",
                        "ConsultarNFSeRps =  | ConsultarNfseRpsEnvio | ",
                        "ConsultarNFSeServicoPrestado =  | ConsultarNfseServicoPrestadoEnvio | ",
                        "ConsultarNFSeServicoTomado =  | ConsultarNfseServicoTomadoEnvio | ", "ConsultarParam =  |  | ",
                        "ConsultarSeqRps =  |  | ", "ConsultarSituacao =  | ConsultarSituacaoLoteRpsEnvio | ",
                        "EnviarEvento =  |  | ", "FecharSessao =  |  | ", "GerarNFSe =  | GerarNfseEnvio | ",
                        "GerarToken =  |  | ", "LoteRps =  | EnviarLoteRpsEnvio | LoteRps",
                        "LoteRpsSincrono =  | EnviarLoteRpsSincronoEnvio | LoteRps",
                        "SubstituirNFSe =  | SubstituirNfseEnvio | SubstituicaoNfse",
                        "XmlRps =  | Rps | InfDeclaracaoPrestacaoServico"})
    d.insert(s);
  return d;
}

// Asten answers with the ABRASF document under return and outputXML, escaped.
std::string RespostaAsten(const char* operacao, const std::string& abrasf) {
  return Resposta("return", operacao, "<outputXML>" + abrasf + "</outputXML>");
}
// Asten's token, which the layout has not, out of the batch and its RPS.
std::string LoteAstenComoAbrasf(std::string lote) { return std::regex_replace(lote, std::regex("<Token>[^<]*</Token>"), ""); }

// iiBrasil answers the query by RPS with the note's number, series, code and link in Base64, not the note.
std::string InformacoesiiBrasil(const std::string& numero) {
  return "<InformacoesNfse><NumeroNfse>" + numero + "</NumeroNfse><SerieNfse>1</SerieNfse><CodigoVerificacao>V" + numero +
         "</CodigoVerificacao><LinkNfse>aHR0cHM6Ly9ub3RhLnRlc3RlLzgwMQ==</LinkNfse></InformacoesNfse>";
}
// iiBrasil's batch without its two taker flags, which the layout has not, and with the layout's required
// elements it leaves out.
std::string LoteiiBrasilComoAbrasf(std::string lote) {
  lote = std::regex_replace(lote, std::regex("<(AtualizaTomador|TomadorExterior)>[^<]*</(AtualizaTomador|TomadorExterior)>"), "");
  qv::text::TrocaTodos(lote, "</Servico>", "<ExigibilidadeISS>1</ExigibilidadeISS></Servico>");
  qv::text::TrocaTodos(lote, "</InfDeclaracaoPrestacaoServico>",
                       "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
                       "</InfDeclaracaoPrestacaoServico>");
  return lote;
}
std::string RespostaiiBrasil(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  if (std::string_view(operacao) == "ConsultarNfsePorRps")
    a = std::regex_replace(a, std::regex("<CompNfse>.*</CompNfse>"), InformacoesiiBrasil("801"));
  return Resposta("outputXML", operacao, a);
}

// fintelISS's message, escaped in web:xml.
std::string MensagemfintelISS(const std::string& envelope) {
  const auto i = envelope.find("<web:xml>") + 9;
  std::string d = envelope.substr(i, envelope.find("</web:xml>", i) - i);
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}
// fintelISS answers under the operation's Result, with nil markers whose prefix the answer never declares.
std::string RespostafintelISS(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "<Protocolo>", "<Protocolo xsi:nil=\"true\">");
  qv::text::TrocaTodos(a, "<Confirmacao>", "<Confirmacao xsi:nil=\"true\">");
  return Resposta(std::string(operacao) + "Result", operacao, a);
}

// Isaneto's request element holds the children of the message's root: the root back, declaring what is in
// scope where the children stand (the envelope's namespaces, then the request element's), as it was signed.
std::string MensagemIsaneto(const std::string& envelope) {
  static const std::pair<const char*, const char*> kRaizes[] = {
      {"RecepcionarLoteRpsSincronoRequest", "EnviarLoteRpsSincronoEnvio"}, {"RecepcionarLoteRpsRequest", "EnviarLoteRpsEnvio"},
      {"CancelarNfseRequest", "CancelarNfseEnvio"}, {"ConsultarNfsePorRpsRequest", "ConsultarNfseRpsEnvio"},
      {"ConsultarLoteRpsRequest", "ConsultarLoteRpsEnvio"}};
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("<nfse:([A-Za-z]+)( [^>]*)?>(.*)</nfse:\\1>"))) return {};
  std::map<std::string, std::string> declaracoes;
  const auto ler = [&declaracoes](const std::string& t) {
    static const std::regex declaracao("(xmlns(:[A-Za-z0-9]+)?)=\"[^\"]*\"");
    for (std::sregex_iterator i(t.begin(), t.end(), declaracao), f; i != f; ++i)
      declaracoes[(*i)[1].str()] = (*i)[0].str();
  };
  ler(envelope.substr(0, envelope.find('>')));
  ler(m[2].str());
  std::string abertura;
  for (const auto& [prefixo, d] : declaracoes) abertura += " " + d;
  for (const auto& [pedido, raiz] : kRaizes)
    if (m[1].str() == pedido) return std::string("<") + raiz + abertura + ">" + m[3].str() + "</" + raiz + ">";
  return {};
}

// Actcon's messages in the registry's namespace, back to the layout's.
std::string LoteActconComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, "http://actcon.teste/homologacao/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd");
  return lote;
}

// VersaTecnologia's batch as sent, its root in the web-service namespace of the test environment, in the
// ABRASF namespace for the schema.
std::string LoteVersaComoAbrasf(std::string lote) {
  for (const char* ns : {"http://homologa.versa.teste/webservices/2.02/servicos", "http://homologa.versa201.teste/servicos"})
    qv::text::TrocaTodos(lote, ns, "http://www.abrasf.org.br/nfse.xsd");
  // The system's writer always writes the retention's responsible, empty where no one retains; the ABRASF
  // schema takes the element only with a value.
  qv::text::TrocaTodos(lote, "<ResponsavelRetencao></ResponsavelRetencao>", "");
  return lote;
}

// EloTech answers with the ABRASF document itself as the body, its cancellation under tcRetCancelamento.
std::string RespostaEloTech(const char*, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "<RetCancelamento><NfseCancelamento><Confirmacao>",
                       "<tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento>");
  qv::text::TrocaTodos(a, "</Confirmacao></NfseCancelamento></RetCancelamento>",
                       "</ConfirmacaoCancelamento></NfseCancelamento></tcRetCancelamento>");
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + a +
         "</soap:Body></soap:Envelope>";
}
// DataSmart answers with its documents escaped under return and outputXML: the notes bare, the messages
// of any call in a generation answer, the cancellation under its own response element.
std::string RespostaDataSmart(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  std::smatch m;
  if (std::string_view(operacao) == "CancelarNfse")
    a = "<cancelarNfseResponse>" + a + "</cancelarNfseResponse>";
  else if (a.find("<ListaMensagemRetorno>") != std::string::npos)
    a = std::regex_replace(a, std::regex("^<([A-Za-z]+)>(.*)</\\1>$"),
                           "<gerarNfseResponse><GerarNfseResposta>$2</GerarNfseResposta></gerarNfseResponse>");
  else if (std::regex_search(a, m, std::regex("<ListaNfse>(.*)</ListaNfse>")))
    a = m[1].str();
  else
    a = std::regex_replace(a, std::regex("^<[A-Za-z]+>(.*)</[A-Za-z]+>$"), "$1");
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><dat:") +
         operacao + "Response xmlns:dat=\"http://www.datasmart.com.br/nfse/\"><return><outputXML>" + EscaparTexto(a) +
         "</outputXML></return></dat:" + operacao + "Response></soap:Body></soap:Envelope>";
}
// DataSmart's request element, which holds the escaped pair before the user block.
std::string MensagemDataSmart(const std::string& envelope) {
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("<nfseDadosMsg>(.*)</nfseDadosMsg>"))) return {};
  std::string d = m[1].str();
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}

// Centi answers with the ABRASF document itself: the notes in ListaNfse, each naming its RPS's number in
// InfNfse, the cancellation as the cancelled note with status "3".
std::string RespostaCenti(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "<DeclaracaoPrestacaoServico>", "<IdentificacaoRps>15</IdentificacaoRps><DeclaracaoPrestacaoServico>");
  a = std::regex_replace(a, std::regex("<EnviarLoteRpsSincronoResposta>.*(<ListaNfse>.*</ListaNfse>).*</EnviarLoteRpsSincronoResposta>"),
                         "<GerarNfseResposta>$1</GerarNfseResposta>");
  a = std::regex_replace(a, std::regex("<ConsultarNfseRpsResposta>(<CompNfse>.*</CompNfse>)</ConsultarNfseRpsResposta>"),
                         "<ConsultarNfseRpsResposta><ListaNfse>$1</ListaNfse></ConsultarNfseRpsResposta>");
  if (std::string_view(operacao) == "CancelarNfse" && a.find("<RetCancelamento>") != std::string::npos)
    a = "<CancelarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>801</Numero><Status>3</Status></InfNfse>"
        "</Nfse></CompNfse></ListaNfse></CancelarNfseResposta>";
  return a;
}
// Centi's message, the "xml" member of the JSON body.
std::string MensagemCenti(const std::string& corpo) {
  std::smatch m;
  if (!std::regex_search(corpo, m, std::regex("^\\{\"xml\": \"(.*)\", \"usuario\": "))) return {};
  std::string x = m[1].str();
  qv::text::TrocaTodos(x, "\\\"", "\"");
  qv::text::TrocaTodos(x, "\\/", "/");
  return x;
}
std::string AcaoCenti(const char* operacao) {
  const std::string op = std::string_view(operacao) == "ConsultarNfsePorRps" ? "ConsultarNfseRps" : operacao;
  return "http://tempuri.org/IServiceNfse/" + op + "Homologacao";
}

// ISSDigital's RPS without the password, phrase and production flag the layout has not.
std::string SemCredenciaisISSDigital(std::string lote) {
  return std::regex_replace(lote, std::regex("<(Senha|FraseSecreta|Producao)>[^<]*</(Senha|FraseSecreta|Producao)>|"
                                             "<(Senha|FraseSecreta|Producao)/>"), "");
}

// PublicSoft's SOAPAction: "urn:index." and the request's root, "#" and the root again.
std::string AcaoPublicSoft(const char* operacao) {
  static const std::map<std::string, std::string> raizes = {{"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
                                                            {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"},
                                                            {"CancelarNfse", "CancelarNfseEnvio"}};
  const std::string& raiz = raizes.at(operacao);
  return "urn:index." + raiz + "#" + raiz;
}

// Tecnos's operations by the layout's, its messages escaped in remessa, its answers under the operation's
// Result with each note one level deeper.
const char* OperacaoTecnos(const char* operacao) {
  const std::string_view op = operacao;
  return op == "RecepcionarLoteRpsSincrono" ? "mEnvioLoteRPSSincronoComRetornoLista"
         : op == "ConsultarNfsePorRps"      ? "mConsultaNFSePorRPS"
                                            : "mCancelamentoNFSe";
}
std::string AcaoTecnos(const char* operacao) { return std::string("http://tempuri.org/") + OperacaoTecnos(operacao); }
std::string RespostaTecnos(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "<CompNfse>", "<CompNfse><tcCompNfse>");
  qv::text::TrocaTodos(a, "</CompNfse>", "</tcCompNfse></CompNfse>");
  const std::string op = OperacaoTecnos(operacao);
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + op +
         "Response xmlns=\"http://tempuri.org/\"><" + op + "Result>" + EscaparTexto(a) + "</" + op + "Result></" + op +
         "Response></soap:Body></soap:Envelope>";
}
std::string MensagemTecnos(const std::string& envelope) {
  const auto i = envelope.find("<remessa>");
  if (i == std::string::npos) return {};
  std::string d = envelope.substr(i + 9, envelope.find("</remessa>") - i - 9);
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}
// Tecnos's batch in the layout's form: without its two wrapping levels, the groups the layout has not and
// the elements it writes empty.
std::string LoteTecnosComoAbrasf(std::string lote) {
  lote = std::regex_replace(lote, std::regex("</?(tcDeclaracaoPrestacaoServico|tcDadosServico)>"), "");
  lote = std::regex_replace(
      lote, std::regex("<(TipoNota|SiglaUF|IdCidade|EspecieDocumento|SerieTalonario|FormaPagamento|NumeroParcelas|"
                       "NaturezaOperacao|BaseCalculoCRS|IrrfIndenizacao|RazaoSocial|PercentualCargaTributaria|"
                       "ValorCargaTributaria|PercentualCargaTributariaMunicipal|ValorCargaTributariaMunicipal|"
                       "PercentualCargaTributariaEstadual|ValorCargaTributariaEstadual|OutrasInformacoes|"
                       "RegimeEspecialTributacao)>[^<]*</\\1>"),
      "");
  return std::regex_replace(lote, std::regex("<([A-Za-z]+)></\\1>|<[A-Za-z]+/>"), "");
}

// SigCorp 2.03's cancellation is CancelaNota, its confirmation one level deeper and dated in
// DataHoraCancelamento.
const char* OperacaoSigCorp203(const char* operacao) {
  return std::string_view(operacao) == "CancelarNfse" ? "CancelaNota" : operacao;
}
std::string AcaoSigCorp203(const char* operacao) { return std::string("http://tempuri.org/") + OperacaoSigCorp203(operacao); }
std::string RespostaSigCorp203(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  qv::text::TrocaTodos(a, "<NfseCancelamento><Confirmacao><DataHora>", "<NfseCancelamento><Cancelamento><Confirmacao><DataHoraCancelamento>");
  qv::text::TrocaTodos(a, "</DataHora></Confirmacao></NfseCancelamento>", "</DataHoraCancelamento></Confirmacao></Cancelamento></NfseCancelamento>");
  return Resposta("", OperacaoSigCorp203(operacao), a);
}

// Sigep: lower-case ws operations holding the escaped message in an element of its root's name, each
// answer under an element of the system's; the credentials first in the message, outside the layout.
const char* RaizSigep(const char* operacao) {
  const std::string_view op = operacao;
  return op == "RecepcionarLoteRpsSincrono" ? "EnviarLoteRpsSincronoResposta"
         : op == "ConsultarNfsePorRps"      ? "ConsultarNfseRpsResposta"
                                            : "CancelarNfseResposta";
}
std::string RespostaSigep(const char* operacao, const std::string& abrasf) {
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:") +
         operacao + "Response xmlns:ns2=\"http://ws.sigep.com.br/\"><" + RaizSigep(operacao) + ">" +
         EscaparTexto(abrasf) + "</" + RaizSigep(operacao) + "></ns2:" + operacao + "Response></soap:Body></soap:Envelope>";
}
std::string SemCredenciaisSigep(std::string lote) {
  return std::regex_replace(lote, std::regex("<credenciais>.*</credenciais>"), "");
}
// Sigep's batch in the layout's form: its letter codes as the layout's numbers, the address's street under
// the layout's name, and the elements the layout requires that Sigep leaves out.
std::string LoteSigepComoAbrasf(std::string lote) {
  lote = SemCredenciaisSigep(std::move(lote));
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"<Tipo>R([0-9])</Tipo>", "<Serie>A</Serie><Tipo>$1</Tipo>"},
                                 {"<Status>CO</Status>", "<Status>1</Status>"},
                                 {"<ExigibilidadeISS>0([0-9])</ExigibilidadeISS>", "<ExigibilidadeISS>$1</ExigibilidadeISS>"},
                                 {"(</?)Logradouro>", "$1Endereco>"},
                                 {"</Rps><Servico>", "</Rps><Competencia>2026-01-05</Competencia><Servico>"},
                                 {"</Valores>", "</Valores><IssRetido>2</IssRetido>"},
                                 {"</Tomador></InfDeclaracaoPrestacaoServico>",
                                  "</Tomador><OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2"
                                  "</IncentivoFiscal></InfDeclaracaoPrestacaoServico>"}})
    lote = std::regex_replace(lote, std::regex(de), para);
  return lote;
}
// The signed message as the service checks it: its credentials read and taken apart.
std::string MensagemSigep(const std::string& envelope) {
  std::smatch m;
  if (!std::regex_search(envelope, m, std::regex("<ws:[A-Za-z]+><([A-Za-z]+)>(.*)</\\1></ws:"))) return {};
  std::string d = m[2].str();
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return SemCredenciaisSigep(d);
}

// TcheInfo: the operations in capitals under its web service's action, the pair in Nfsecabecmsg and
// Nfsedadosmsg, each answer under Outputxml.
std::string AcaoTcheInfo(const char* operacao) {
  const std::string_view op = operacao;
  return std::string("http://nfse.abrasf.org.br/action/ANFSEWEBSERVICE.") +
         (op == "GerarNfse" ? "GERARNFSE" : op == "ConsultarNfsePorRps" ? "CONSULTARNFSERPS" : "CANCELARNFSE");
}
std::string MensagemTcheInfo(const std::string& envelope) {
  const auto i = envelope.find("<nfse:Nfsedadosmsg>");
  if (i == std::string::npos) return {};
  std::string d = envelope.substr(i + 19, envelope.find("</nfse:Nfsedadosmsg>") - i - 19);
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}

// ModernizacaoPublica: each answer under the operation's Return, its messages as Erro elements.
std::string RespostaModernizacao(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"MensagemRetorno>", "Erro>"}, {"Codigo>", "ErroID>"},
                                 {"<Mensagem>", "<ErroMensagem>"}, {"</Mensagem>", "</ErroMensagem>"}})
    qv::text::TrocaTodos(a, de, para);
  qv::text::TrocaTodos(a, "<ListaErro>", "<ListaMensagemRetorno>");
  qv::text::TrocaTodos(a, "</ListaErro>", "</ListaMensagemRetorno>");
  return Resposta(std::string(operacao) + "Return", operacao, a);
}
std::string MensagemModernizacao(const std::string& envelope) {
  const auto i = envelope.find("<Nfsedadosmsg>");
  if (i == std::string::npos) return {};
  std::string d = envelope.substr(i + 14, envelope.find("</Nfsedadosmsg>") - i - 14);
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}

// Libre's messages in the ABRASF v1 namespace, back to the layout's, with the version attribute the
// layout requires and Libre leaves out.
std::string LoteLibreComoAbrasf(std::string lote) {
  qv::text::TrocaTodos(lote, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "http://www.abrasf.org.br/nfse.xsd");
  qv::text::TrocaTodos(lote, "<LoteRps>", "<LoteRps versao=\"2.04\">");
  return lote;
}

// Sistemas4R's message, escaped in Entrada.
std::string MensagemEntrada(const std::string& envelope) {
  const auto i = envelope.find("<Entrada>") + 9;
  std::string d = envelope.substr(i, envelope.find("</Entrada>", i) - i);
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(d, de, para);
  return d;
}
// Sistemas4R's SOAPActions in the test environment: "AH" and the operation in capitals.
std::string Acao4RHomologacao(const char* operacao) {
  std::string op = operacao;
  for (char& ch : op) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "Abrasf2action/AH" + op + ".Execute";
}

// SiapSistemas answers with its own lower-case documents as markup under the operation's response.
std::string RespostaSiap(const char* operacao, const std::string& abrasf) {
  std::string a = abrasf;
  for (const auto& [de, para] : {std::pair{"EnviarLoteRpsSincronoResposta", "Enviarloterpssincronoresposta"},
                                 std::pair{"EnviarLoteRpsResposta", "Enviarloterpsresposta"},
                                 std::pair{"CancelarNfseResposta", "Cancelarnfseresposta"}})
    qv::text::TrocaTodos(a, de, para);
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><nfse:") +
         operacao + ".ExecuteResponse xmlns:nfse=\"SantaremRPS\">" + a + "</nfse:" + operacao +
         ".ExecuteResponse></soap:Body></soap:Envelope>";
}
// SiapSistemas's message, as markup after the header inside the operation element.
std::string MensagemSiap(const std::string& envelope) {
  const auto i = envelope.find("</nfse:Cabecalho>") + 17;
  return envelope.substr(i, envelope.rfind("</nfse:") - i);
}
// SiapSistemas's batch in the ABRASF form: the schema's names, the issuer in CpfCnpj, the Id and the
// version as attributes, without the declaration's Id element of the system's own.
std::string LoteSiapComoAbrasf(std::string lote) {
  lote = std::regex_replace(lote, std::regex("(<InfDeclaracaoPrestacaoServico[^>]*>)<Id>[^<]*</Id>"), "$1");
  for (const auto& [de, para] : {std::pair{"nfse:Enviarloterpssincronoenvio", "EnviarLoteRpsSincronoEnvio"},
                                 std::pair{"<Cnpj><Cnpj>", "<CpfCnpj><Cnpj>"}, std::pair{"</Cnpj></Cnpj>", "</Cnpj></CpfCnpj>"}})
    qv::text::TrocaTodos(lote, de, para);
  std::smatch m;
  if (std::regex_search(lote, m, std::regex("</ListaRps><Id>([^<]*)</Id><Versao>([^<]*)</Versao>"))) {
    const std::string id = m[1].str(), versao = m[2].str();
    lote = m.prefix().str() + "</ListaRps>" + m.suffix().str();
    qv::text::TrocaTodos(lote, "<LoteRps>", "<LoteRps Id=\"" + id + "\" versao=\"" + versao + "\">");
  }
  return lote;
}
// SiapSistemas's SOAPActions: the alias's namespace, "action/", "A" and the operation in capitals.
std::string AcaoSiap(const char* operacao) {
  std::string op = operacao;
  for (char& ch : op) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "SantaremRPSaction/A" + op + ".Execute";
}

const Caso kCasos[] = {
    {"Elmar", 9100001, &kElmar202, "https://elmar.teste/ws-homologacao",
     {"Provedor = TNFSeProviderElmar202", "Cliente = TNFSeXWebserviceElmar202", "Escritor = TNFSeW_Elmar202",
      "Leitor = TNFSeR_Elmar202", "VersaoDados = 2.02", "VersaoAtrib = 2.02", "DecodificarEntidades"},
     // The header keeps the layout's version while the batch says 2.02.
     {"&lt;cabecalho versao=\"2.00\"", "&lt;versaoDados&gt;2.00&lt;/versaoDados&gt;", "&lt;LoteRps Id=\"Lote_7\" versao=\"2.02\""}},
    {"Digifred", 9100002, &kDigifred200, "https://digifred.teste/ws-homologacao",
     {"Provedor = TNFSeProviderDigifred200", "Cliente = TNFSeXWebserviceDigifred200",
      "Escritor = TNFSeW_Digifred200", "Leitor = TNFSeR_Digifred200", "ConsultaPorFaixaPreencherNumNfseFinal = sim",
      "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "DecodificarEntidades", "RemoverDeclaracao",
      "Recepcionar = ns2:RecepcionarLoteRpsRequest | http://nfse.abrasf.org.br/RecepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = ns2:RecepcionarLoteRpsSincronoRequest | http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
      "GerarNFSe = ns2:GerarNfseRequest | http://nfse.abrasf.org.br/GerarNfse | GerarNfseResposta",
      "ConsultarLote = ns2:ConsultarLoteRpsRequest | http://nfse.abrasf.org.br/ConsultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = ns2:ConsultarNfsePorFaixaRequest | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
      "ConsultarNFSePorRps = ns2:ConsultarNfsePorRpsRequest | http://nfse.abrasf.org.br/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
      "ConsultarNFSeServicoPrestado = ns2:ConsultarNfseServicoPrestadoRequest | http://nfse.abrasf.org.br/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = ns2:ConsultarNfseServicoTomadoRequest | http://nfse.abrasf.org.br/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
      "Cancelar = ns2:CancelarNfseRequest | http://nfse.abrasf.org.br/CancelarNfse | CancelarNfseResposta",
      "SubstituirNFSe = ns2:SubstituirNfseRequest | http://nfse.abrasf.org.br/SubstituirNfse | SubstituirNfseResposta"},
     {"xmlns:ns2=\"http://nfse.abrasf.org.br\"", "<ns2:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>",
      "&lt;DataEmissao&gt;2026-01-05T10:30:00&lt;/DataEmissao&gt;", "&lt;Competencia&gt;2026-01-05T00:00:00",
      "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"},
     2, true, Caso::Nunca, "http://nfse.abrasf.org.br/", true},
    {"GestaoISS", 9100003, &kGestaoISS202, "https://gestaoiss.teste/ws-homologacao",
     {"Provedor = TNFSeProviderGestaoISS202", "Cliente = TNFSeXWebserviceGestaoISS202",
      "Escritor = TNFSeW_GestaoISS202", "Leitor = TNFSeR_GestaoISS202", "VersaoDados = 2.02", "VersaoAtrib = 2.02",
      "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02"
      "</versaoDados></cabecalho>",
      "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "SubstituirNFSe = sim", "DecodificarEntidades", "RemoverDeclaracao", "RemoverEspacosEntreTags",
      "RemoverCaracteresDesnecessarios"},
     {"&lt;cabecalho versao=\"2.02\"", "&lt;ItemListaServico&gt;0105&lt;/ItemListaServico&gt;"},
     2, false, Caso::DoSimples},
    {"ISSCamacari", 9100004, &kISSCamacari201, "https://camacari.teste/ws-homologacao",
     {"Provedor = TNFSeProviderISSCamacari201", "Cliente = TNFSeXWebserviceISSCamacari201",
      "Escritor = TNFSeW_ISSCamacari201", "Leitor = TNFSeR_ISSCamacari201", "VersaoDados = 2.01", "VersaoAtrib = 2.01",
      "DadosCabecalho = <cabecalho versao=\"2.01\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.01"
      "</versaoDados></cabecalho>",
      "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "DecodificarEntidades", "RemoverCDATA"},
     {"&lt;cabecalho versao=\"2.01\"", "&lt;LoteRps Id=\"Lote_7\" versao=\"2.01\"",
      "&lt;ItemListaServico&gt;105&lt;/ItemListaServico&gt;"},
     2},
    {"ADPM", 9100005, &kADPM203, "https://adpm.teste/ws-homologacao",
     {"Provedor = TNFSeProviderADPM203", "Cliente = TNFSeXWebserviceADPM203", "Escritor = TNFSeW_ADPM203",
      "Leitor = TNFSeR_ADPM203", "VersaoDados = 2.03", "VersaoAtrib = 2.03",
      "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03"
      "</versaoDados></cabecalho>",
      "Rps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim", "DecodificarEntidades", "RemoverDeclaracao"},
     {"&lt;cabecalho versao=\"2.03\"", "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"},
     1},
    {"eReceita", 9100006, &keReceita202, "https://ereceita.teste/ws-homologacao",
     {"Provedor = TNFSeProvidereReceita202", "Cliente = TNFSeXWebserviceeReceita202",
      "Escritor = TNFSeW_eReceita202", "Leitor = TNFSeR_eReceita202", "UseCertificateHTTP = não",
      "Servicos.ConsultarServicoPrestado = não", "Servicos.ConsultarServicoTomado = não", "VersaoDados = 2.02",
      "VersaoAtrib = 2.02",
      "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02"
      "</versaoDados></cabecalho>",
      "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim",
      "NameSpace = https://homologacao.ereceita.net.br/soap/NfseWebService", "PrefixoPar = nfs:",
      "Recepcionar = nfs:RecepcionarLoteRpsRequest | https://homologacao.ereceita.net.br/RecepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = nfs:RecepcionarLoteRpsSincronoRequest | https://homologacao.ereceita.net.br/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
      "GerarNFSe = nfs:GerarNfseRequest | https://homologacao.ereceita.net.br/GerarNfse | GerarNfseResposta",
      "ConsultarLote = nfs:ConsultarLoteRpsRequest | https://homologacao.ereceita.net.br/ConsultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = nfs:ConsultarNfseFaixaRequest | https://homologacao.ereceita.net.br/ConsultarNfseFaixa | ConsultarNfseFaixaResposta",
      "ConsultarNFSePorRps = nfs:ConsultarNfsePorRpsRequest | https://homologacao.ereceita.net.br/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
      "Cancelar = nfs:CancelarNfseRequest | https://homologacao.ereceita.net.br/CancelarNfse | CancelarNfseResposta",
      "SubstituirNFSe = nfs:SubstituirNfseRequest | https://homologacao.ereceita.net.br/SubstituirNfse | SubstituirNfseResposta", "DecodificarEntidades", "RemoverDeclaracao"},
     {"xmlns:nfs=\"https://homologacao.ereceita.net.br/soap/NfseWebService\"",
      "<nfs:RecepcionarLoteRpsSincronoRequest><nfs:nfseCabecMsg>&lt;cabecalho versao=\"2.02\"",
      "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;", "&lt;ItemListaServico&gt;1.05&lt;/ItemListaServico&gt;"},
     2, false, Caso::Sempre, "https://homologacao.ereceita.net.br/"},
    {"GovDigital200", 9100007, &kGovDigital200, "https://govdigital.teste/ws-homologacao",
     {"Provedor = TNFSeProviderGovDigital200", "Cliente = TNFSeXWebserviceGovDigital200",
      "Escritor = TNFSeW_GovDigital200", "Leitor = TNFSeR_GovDigital200", "Rps = sim", "LoteRps = sim",
      "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ConsultarNfsePorFaixaResposta",
      "DecodificarEntidades", "RemoverCaracteresDesnecessarios", "RemoverPrefixosDesnecessarios", "RemoverDeclaracao"},
     {"&lt;cabecalho versao=\"2.00\"", "&lt;LoteRps Id=\"Lote_7\" versao=\"2.00\"",
      "&lt;Aliquota&gt;0.0500&lt;/Aliquota&gt;"},
     2},
    {"DeISS", 9100012, &kDeISS203, "https://deiss.teste/ws-homologacao",
     {"Provedor = TNFSeProviderDeISS203", "Cliente = TNFSeXWebserviceDeISS203", "Escritor = TNFSeW_DeISS203",
      "Leitor = TNFSeR_DeISS203", "VersaoDados = 2.03", "VersaoAtrib = 2.03",
      "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03"
      "</versaoDados></cabecalho>",
      "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "SubstituirNFSe = sim", "NameSpace = http://deiss.teste/homologacao/ws",
      "Recepcionar = tns:RecepcionarLoteRpsRequest | http://deiss.teste/homologacao/acao/RecepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = tns:RecepcionarLoteRpsSincronoRequest | http://deiss.teste/homologacao/acao/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
      "GerarNFSe = tns:GerarNfseRequest | http://deiss.teste/homologacao/acao/GerarNfse | GerarNfseResposta",
      "ConsultarLote = tns:ConsultarLoteRpsRequest | http://deiss.teste/homologacao/acao/ConsultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = tns:ConsultarNfsePorFaixaRequest | http://deiss.teste/homologacao/acao/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
      "ConsultarNFSePorRps = tns:ConsultarNfsePorRpsRequest | http://deiss.teste/homologacao/acao/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
      "ConsultarNFSeServicoPrestado = tns:ConsultarNfseServicoPrestadoRequest | http://deiss.teste/homologacao/acao/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = tns:ConsultarNfseServicoTomadoRequest | http://deiss.teste/homologacao/acao/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
      "Cancelar = tns:CancelarNfseRequest | http://deiss.teste/homologacao/acao/CancelarNfse | CancelarNfseResposta",
      "SubstituirNFSe = tns:SubstituirNfseRequest | http://deiss.teste/homologacao/acao/SubstituirNfse | SubstituirNfseResposta",
      "DecodificarEntidades", "RemoverDeclaracao"},
     {"xmlns:tns=\"http://deiss.teste/homologacao/ws\"", "<tns:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>",
      "&lt;cabecalho versao=\"2.03\"", "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;", "&lt;ValorPis&gt;0.00&lt;/ValorPis&gt;",
      "&lt;ValorCsll&gt;0.00&lt;/ValorCsll&gt;", "&lt;OutrasRetencoes&gt;0.00&lt;/OutrasRetencoes&gt;"},
     2, false, Caso::Nunca, "http://deiss.teste/homologacao/acao/"},
    {"Desenvolve", 9100015, &kDesenvolve203, "https://desenvolve.teste/ws-homologacao",
     {"Provedor = TNFSeProviderDesenvolve203", "Cliente = TNFSeXWebserviceDesenvolve203",
      "Escritor = TNFSeW_Desenvolve203", "Leitor = TNFSeR_Desenvolve203", "UseCertificateHTTP = não",
      "Servicos.ConsultarFaixaNfse = não", "Servicos.ConsultarServicoPrestado = não",
      "Servicos.ConsultarServicoTomado = não", "Servicos.SubstituirNfse = não", "VersaoDados = 2.03",
      "VersaoAtrib = 2.03", "Rps = sim", "LoteRps = sim", "ConsultarLote = sim", "ConsultarNFSeRps = sim",
      "CancelarNFSe = sim", "RpsGerarNFSe = sim", "Forma = MensagemEscapada xml", "TagRetorno = return",
      "NameSpace = http://ws.desenvolve.com.br/nfse",
      "Recepcionar = tns:enviarLoteRpsEnvio | (sem SOAPAction) | EnviarLoteRpsResposta",
      "RecepcionarSincrono = tns:enviarLoteRpsSincronoEnvio | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
      "GerarNFSe = tns:gerarNfseEnvio | (sem SOAPAction) | GerarNfseResposta",
      "ConsultarLote = tns:consultarLoteRpsEnvio | (sem SOAPAction) | ConsultarLoteRpsResposta",
      "ConsultarNFSePorRps = tns:consultarNfseRpsEnvio | (sem SOAPAction) | ConsultarNfseRpsResposta",
      "Cancelar = tns:cancelarNfseEnvio | (sem SOAPAction) | CancelarNfseResposta", "DecodificarEntidades",
      "RemoverDeclaracao"},
     {"xmlns:tns=\"http://ws.desenvolve.com.br/nfse\"", "<tns:enviarLoteRpsSincronoEnvio><xml>&lt;EnviarLoteRpsSincronoEnvio",
      "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;", "&lt;CodigoCnae"},
     2, false, Caso::Sempre, "", false, "return", true},
    {"Etherium204", 9100016, &kEtherium204, "https://etherium.teste/ws-homologacao",
     {"Provedor = TNFSeProviderEtherium204", "Cliente = TNFSeXWebserviceEtherium204",
      "Escritor = TNFSeW_Etherium204", "Leitor = TNFSeR_Etherium204", "ConsultaPorFaixaPreencherNumNfseFinal = sim",
      "VersaoDados = 2.04", "VersaoAtrib = 2.04",
      "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04"
      "</versaoDados></cabecalho>",
      "GerarPrestadorLoteRps = sim", "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim",
      "SubstituirNFSe = sim", "Forma = MensagemEscapada xml", "TagRetorno = ", "NameSpace = http://etherium.teste/homologacao/ws",
      "Recepcionar = ws:RecepcionarLoteRps | http://etherium.teste/homologacao/ws#RecepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = ws:RecepcionarLoteRpsSincrono | http://etherium.teste/homologacao/ws#RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
      "GerarNFSe = ws:GerarNfse | http://etherium.teste/homologacao/ws#GerarNfse | GerarNfseResposta",
      "ConsultarLote = ws:ConsultarLoteRps | http://etherium.teste/homologacao/ws#ConsultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = ws:ConsultarNfseFaixa | http://etherium.teste/homologacao/ws#ConsultarNfseFaixa | ConsultarNfseFaixaResposta",
      "ConsultarNFSePorRps = ws:ConsultarNfsePorRps | http://etherium.teste/homologacao/ws#ConsultarNfsePorRps | ConsultarNfseRpsResposta",
      "ConsultarNFSeServicoPrestado = ws:ConsultarNfseServicoPrestado | http://etherium.teste/homologacao/ws#ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = ws:ConsultarNfseServicoTomado | http://etherium.teste/homologacao/ws#ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
      "Cancelar = ws:CancelarNfse | http://etherium.teste/homologacao/ws#CancelarNfse | CancelarNfseResposta",
      "SubstituirNFSe = ws:SubstituirNfse | http://etherium.teste/homologacao/ws#SubstituirNfse | SubstituirNfseResposta",
      "DecodificarEntidades", "RemoverDeclaracao", "RemoverCaracteresDesnecessarios"},
     {"xmlns:ws=\"http://etherium.teste/homologacao/ws\"", "<ws:RecepcionarLoteRpsSincrono><xml>&lt;EnviarLoteRpsSincronoEnvio",
      "&lt;Prestador&gt;&lt;CpfCnpj&gt;", "&lt;TomadorServico&gt;", "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"},
     2, true, Caso::Sempre, "http://etherium.teste/homologacao/ws#", false, ""},
    {"Etherium203", 9100017, &kEtherium203, "https://etherium.teste/v203-homologacao",
     {"Provedor = TNFSeProviderEtherium203", "Cliente = TNFSeXWebserviceEtherium203",
      "Escritor = TNFSeW_Etherium203", "Leitor = TNFSeR_Etherium203", "Servicos.ConsultarServicoPrestado = não",
      "Servicos.ConsultarServicoTomado = não", "VersaoDados = 2.03", "VersaoAtrib = 2.03",
      "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.etherium.com.br/nfse/ws/\"><versaoDados>2.03"
      "</versaoDados></cabecalho>",
      "Rps = sim", "LoteRps = sim", "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "TagRetorno = ", "NameSpace = http://www.etherium.com.br/nfse/ws/", "NameSpacePadraoNoEnvelope = sim",
      "Recepcionar = RecepcionarLoteRps | http://www.etherium.com.br/nfse/ws/RecepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = RecepcionarLoteRpsSincrono | http://www.etherium.com.br/nfse/ws/RecepcionarLoteRpsSincrono | RecepcionarLoteRpsSincrono",
      "GerarNFSe = GerarNfse | http://www.etherium.com.br/nfse/ws/GerarNfse | GerarNfseResposta",
      "ConsultarLote = ConsultarLoteRps | http://www.etherium.com.br/nfse/ws/ConsultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = ConsultarNfsePorFaixa | http://www.etherium.com.br/nfse/ws/ConsultarNfsePorFaixa | ConsultarNfsePorFaixa",
      "ConsultarNFSePorRps = ConsultarNfsePorRps | http://www.etherium.com.br/nfse/ws/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
      "Cancelar = CancelarNfse | http://www.etherium.com.br/nfse/ws/CancelarNfse | CancelarNfseResposta",
      "SubstituirNFSe = SubstituirNfse | http://www.etherium.com.br/nfse/ws/SubstituirNfse | SubstituirNfseResposta",
      "DecodificarEntidades", "RemoverDeclaracao", "FiltroProprio", "FormatoDatasResposta = tcDatUSA"},
     {"xmlns=\"http://www.etherium.com.br/nfse/ws/\"", "<RecepcionarLoteRpsSincrono><nfseCabecMsg>",
      "&lt;cabecalho versao=\"2.03\" xmlns=\"http://www.etherium.com.br/nfse/ws/\"",
      "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;", "&lt;ItemListaServico&gt;01.05&lt;/ItemListaServico&gt;"},
     2, false, Caso::Nunca, "http://www.etherium.com.br/nfse/ws/", false, "", false, Caso::MesPrimeiro,
     "EnviarLoteRpsResposta"},
    {"Fisco", 9100019, &kFisco203, "https://fisco.teste/ws-homologacao",
     {"Provedor = TNFSeProviderFisco203",
      "Cliente = TNFSeXWebserviceFisco203",
      "Escritor = TNFSeW_Fisco203",
      "Leitor = TNFSeR_Fisco203",
      "ConsultaPorFaixaPreencherNumNfseFinal = sim",
      "VersaoDados = 2.03",
      "VersaoAtrib = 2.03",
      "Forma = XmlEmCData nfse:xml",
      "TagRetorno = ",
      "NameSpace = http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx",
      "Recepcionar = nfse:recepcionarLoteRps | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/recepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = nfse:recepcionarLoteRpsSincrono | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/recepcionarLoteRpsSincrono | EnviarLoteRpsResposta",
      "GerarNFSe = nfse:gerarNfse | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/gerarNfse | GerarNfseResposta",
      "ConsultarLote = nfse:consultarLoteRps | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/consultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = nfse:consultarNfsePorFaixa | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/consultarNfsePorFaixa | ConsultarNfseFaixaResposta",
      "ConsultarNFSePorRps = nfse:consultarNfsePorRps | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/consultarNfsePorRps | ConsultarNfseRpsResposta",
      "ConsultarNFSeServicoPrestado = nfse:consultarNfseServicoPrestado | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/consultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = nfse:consultarNfseServicoTomado | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/consultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
      "Cancelar = nfse:cancelarNfse | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/cancelarNfse | CancelarNfseResposta",
      "SubstituirNFSe = nfse:substituirNfse | http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/substituirNfse | SubstituirNfseResposta",
      "DecodificarEntidades",
      "RemoverDeclaracao",
      "FormatoDatasResposta = tcDatVcto",
      "Soap12 = sim",
      "ReescritoAposValidar = sim"},
     {"<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\" "
      "xmlns:nfse=\"http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx\">",
      "<nfse:recepcionarLoteRpsSincrono><nfse:xml><![CDATA[<EnviarLoteRpsSincronoEnvio><LoteRps",
      "<Aliquota>5.00</Aliquota>"},
     0, false, Caso::Nunca, "http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx/", false, "", false,
     Caso::DiaPrimeiro,
     "EnviarLoteRpsResposta", RespostaFisco, ComNameSpaceAbrasf, "application/soap+xml", true},
    {"Giss", 9100020, &kGiss204, "https://giss.teste/ws-homologacao",
     {"Provedor = TNFSeProviderGiss204",
      "Cliente = TNFSeXWebserviceGiss204",
      "Escritor = TNFSeW_Giss204",
      "Leitor = TNFSeR_Giss204",
      "VersaoDados = 2.04",
      "VersaoAtrib = 2.04",
      "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
      "GerarPrestadorLoteRps = sim",
      "LoteRps = sim",
      "CancelarNFSe = sim",
      "TagRetorno = return",
      "Recepcionar = nfse:RecepcionarLoteRpsRequest | http://nfse.abrasf.org.br/RecepcionarLoteRps | outputXML/EnviarLoteRpsResposta",
      "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincronoRequest | http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono | outputXML/EnviarLoteRpsSincronoResposta",
      "GerarNFSe = nfse:GerarNfseRequest | http://nfse.abrasf.org.br/GerarNfse | outputXML/GerarNfseResposta",
      "ConsultarLote = nfse:ConsultarLoteRpsRequest | http://nfse.abrasf.org.br/ConsultarLoteRps | outputXML/ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | outputXML/ConsultarNfsePorFaixaResposta",
      "ConsultarNFSePorRps = nfse:ConsultarNfsePorRpsRequest | http://nfse.abrasf.org.br/ConsultarNfsePorRps | outputXML/ConsultarNfseRpsResposta",
      "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | http://nfse.abrasf.org.br/ConsultarNfseServicoPrestado | outputXML/ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | http://nfse.abrasf.org.br/ConsultarNfseServicoTomado | outputXML/ConsultarNfseServicoTomadoResposta",
      "Cancelar = nfse:CancelarNfseRequest | http://nfse.abrasf.org.br/CancelarNfse | outputXML/CancelarNfseResposta",
      "SubstituirNFSe = nfse:SubstituirNfseRequest | http://nfse.abrasf.org.br/SubstituirNfse | outputXML/SubstituirNfseResposta",
      "Soap12 = sim"},
     {"<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\" "
      "xmlns:nfse=\"http://nfse.abrasf.org.br\">",
      "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.04\"",
      "&lt;Prestador&gt;&lt;CpfCnpj&gt;", "&lt;TomadorServico&gt;", "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"},
     1, true, Caso::Nunca, "http://nfse.abrasf.org.br/", false, "return", false, Caso::Iso,
     "EnviarLoteRpsSincronoResposta", RespostaGiss, nullptr, "application/soap+xml", false, true},
    {"Adm", 9100021, &kAdm201, "https://adm.teste/ws-homologacao",
     {"AcrescidoAntesDeAssinar = sim",
      "Cancelar = nfse:CancelarNfseRequest | (sem SOAPAction) | CancelarNfseResult/CancelarNfseResposta",
      "CancelarNFSe = sim",
      "Cliente = TNFSeXWebserviceAdm201",
      "ConsultarLote = nfse:ConsultarLoteRpsRequest | (sem SOAPAction) | ConsultarLoteRpsResult/ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | (sem SOAPAction) | ConsultarNfsePorFaixaResult/ConsultarNfsePorFaixaResposta",
      "ConsultarNFSePorRps = nfse:ConsultarNfseRpsRequest | (sem SOAPAction) | ConsultarNfsePorRpsResult/ConsultarNfsePorRpsResposta",
      "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | (sem SOAPAction) | ConsultarNfseServicoPrestadoResult/ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | (sem SOAPAction) | ConsultarNfseServicoTomadoResult/ConsultarNfseServicoTomadoResposta",
      "Escritor = TNFSeW_Adm201",
      "GerarNFSe = nfse:GerarNfseRequest | (sem SOAPAction) | GerarNfseResult/GerarNfseResposta",
      "Leitor = TNFSeR_Adm201",
      "LoteRps = sim",
      "ModoEnvio = 1",
      "NameSpace = http://adm.teste/homologacao/ws",
      "NameSpaceNoElemento = sim",
      "Provedor = TNFSeProviderAdm201",
      "Recepcionar = nfse:RecepcionarLoteRpsRequest | (sem SOAPAction) | RecepcionarLoteRpsResult/EnviarLoteRpsResposta",
      "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincronoRequest | (sem SOAPAction) | RecepcionarLoteRpsSincronoResult/EnviarLoteRpsSincronoResposta",
      "Rps = sim",
      "RpsGerarNFSe = sim",
      "RpsSubstituirNFSe = sim",
      "SubstituirNFSe = nfse:SubstituirNfseRequest | (sem SOAPAction) | SubstituirNfseResult/SubstituirNfseResposta",
      "SubstituirNFSe = sim",
      "TagRetorno = ",
      "VersaoAtrib = 1.00",
      "VersaoDados = 2.01"},
     {"<nfse:RecepcionarLoteRpsSincronoRequest xmlns:nfse=\"http://adm.teste/homologacao/ws\"><nfseCabecMsg>",
      "&lt;cabecalho versao=\"1.00\" xmlns=\"http://www.admnotafiscal.com.br/nfse_v201.xsd\"&gt;&lt;versaoDados&gt;2.01",
      "&lt;Key&gt;chave-acesso&lt;/Key&gt;&lt;Auth&gt;chave-autoriz&lt;/Auth&gt;&lt;RequestId&gt;usuario&lt;/RequestId&gt;"
      "&lt;QuantidadeRps&gt;",
      "&lt;Resposta&gt;1&lt;/Resposta&gt;&lt;ListaRps&gt;", "&lt;TomadorServico&gt;"},
     2, false, Caso::Nunca, "", false, "", true, Caso::Iso, "EnviarLoteRpsSincronoResposta", RespostaAdm,
     SemCredenciaisAdm, "text/xml", false, false, "nfse_v201.xsd"},
    {"Fiorilli", 9100023, &kFiorilli200, "https://fiorilli.teste/ws-homologacao",
     {"AjusteAntesDeMontarEmissao = sim",
      "Cancelar = ws:cancelarNfse | cancelarNfse | CancelarNfseResposta",
      "CancelarNFSe = sim",
      "Cauda = sim",
      "Cliente = TNFSeXWebserviceFiorilli200",
      "ConsultaPorFaixaPreencherNumNfseFinal = sim",
      "ConsultarLote = ws:consultarLoteRps | consultarLoteRps | ConsultarLoteRpsResposta",
      "ConsultarNFSePorFaixa = ws:consultarNfsePorFaixa | consultarNfsePorFaixa | ConsultarNfseFaixaResposta",
      "ConsultarNFSePorRps = ws:consultarNfsePorRps | consultarNfsePorRps | ConsultarNfseRpsResposta",
      "ConsultarNFSeServicoPrestado = ws:consultarNfseServicoPrestado | consultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
      "ConsultarNFSeServicoTomado = ws:consultarNfseServicoTomado | consultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
      "Escritor = TNFSeW_Fiorilli200",
      "FiltroProprio",
      "Forma = Marcacao",
      "GerarNFSe = ws:gerarNfse | gerarNfse | GerarNfseResposta",
      "Leitor = TNFSeR_Fiorilli200",
      "LoteRps = sim",
      "NameSpace = http://ws.issweb.fiorilli.com.br/",
      "Provedor = TNFSeProviderFiorilli200",
      "QuebradeLinha = \\s\\n",
      "Recepcionar = ws:recepcionarLoteRps | recepcionarLoteRps | EnviarLoteRpsResposta",
      "RecepcionarSincrono = ws:recepcionarLoteRpsSincrono | recepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
      "Rps = sim",
      "RpsGerarNFSe = sim",
      "RpsSubstituirNFSe = sim",
      "SoResposta = sim",
      "SubstituirNFSe = sim",
      "SubstituirNFSe = ws:substituirNfse | substituirNfse | SubstituirNfseResposta",
      "TagRetorno = "},
     {"xmlns:ws=\"http://ws.issweb.fiorilli.com.br/\"",
      "<ws:recepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
      "</EnviarLoteRpsSincronoEnvio><username>usuario</username><password>s&lt;nh&amp;a</password>"
      "</ws:recepcionarLoteRpsSincrono>",
      "<Discriminacao>Linha 1\\s\\nLinha 2</Discriminacao>"},
     2, true, Caso::Nunca, "", false, "", false, Caso::Iso, "EnviarLoteRpsSincronoResposta", RespostaFiorilli, nullptr,
     "text/xml", true},
    {"Citta", 9100025, &kCitta203, "https://citta.teste/ws-homologacao",
     {"Cancelar =  | http://nfse.abrasf.org.br/CancelarNfse | ",
      "Cliente = TNFSeXWebserviceCitta203",
      "ConsultarLote =  | http://nfse.abrasf.org.br/ConsultarLoteRps | ",
      "ConsultarNFSePorFaixa =  | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ",
      "ConsultarNFSePorRps =  | http://nfse.abrasf.org.br/ConsultarNfsePorRps | ",
      "ConsultarNFSeServicoPrestado =  | http://nfse.abrasf.org.br/ConsultarNfseServicoPrestado | ",
      "ConsultarNFSeServicoTomado =  | http://nfse.abrasf.org.br/ConsultarNfseServicoTomado | ",
      "Escritor = TNFSeW_Citta203",
      "Forma = Direto",
      "GerarNFSe =  | http://nfse.abrasf.org.br/GerarNfse | ",
      "Leitor = TNFSeR_Citta203",
      "Provedor = TNFSeProviderCitta203",
      "Recepcionar =  | http://nfse.abrasf.org.br/RecepcionarLoteRps | ",
      "RecepcionarSincrono =  | http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono | ",
      "ReescritoAposValidar = sim",
      "SemTags = sim",
      "SubstituirNFSe =  | http://nfse.abrasf.org.br/SubstituirNfse | ",
      "TagRetorno = ",
      "VersaoAtrib = 2.03",
      "VersaoDados = 2.03",
      "SituacaoTributariaLida = \"1\"=0 \"0\"=1 \"2\"=2 \"\"=3"},
     {"<soapenv:Body><nfse:RecepcionarLoteRpsSincronoEnvio><LoteRps Id=\"Lote_7\" versao=\"2.03\">",
      "<ListaRps><rps><InfDeclaracaoPrestacaoServico", "</rps></ListaRps>"},
     0, false, Caso::Nunca, "http://nfse.abrasf.org.br/", false, "", false, Caso::Iso, "EnviarLoteRpsSincronoResposta",
     RespostaCitta, LoteCittaComoAbrasf},
    {"AEG", 9100022, &kAEG202, "https://aeg.teste/ws-homologacao",
     {"Cancelar = urn:CancelarNfse | urn:AEGNFSeIntf-IAEGNFSe#CancelarNfse | DocumentElement",
      "Cliente = TNFSeXWebserviceAEG202",
      "ConsultarLote = urn:ConsultarLoteRps | urn:AEGNFSeIntf-IAEGNFSe#ConsultarLoteRps | DocumentElement",
      "ConsultarNFSePorFaixa = urn:ConsultarNfsePorFaixa | urn:AEGNFSeIntf-IAEGNFSe#ConsultarNfsePorFaixa | DocumentElement",
      "ConsultarNFSePorRps = urn:ConsultarNfsePorRps | urn:AEGNFSeIntf-IAEGNFSe#ConsultarNfsePorRps | DocumentElement",
      "ConsultarNFSeServicoPrestado = urn:ConsultarNfseServicoPrestado | urn:AEGNFSeIntf-IAEGNFSe#ConsultarNfseServicoPrestado | DocumentElement",
      "ConsultarNFSeServicoTomado = urn:ConsultarNfseServicoTomado | urn:AEGNFSeIntf-IAEGNFSe#ConsultarNfseServicoTomado | DocumentElement",
      "Escritor = TNFSeW_AEG202",
      "GerarNFSe = urn:GerarNfse | urn:AEGNFSeIntf-IAEGNFSe#GerarNfse | DocumentElement",
      "GerarNSLoteRps = sim",
      "Leitor = TNFSeR_AEG202",
      "MensagensProprias = sim",
      "NameSpace = urn:AEGNFSeIntf-IAEGNFSe",
      "NameSpaceNoElemento = sim",
      "Provedor = TNFSeProviderAEG202",
      "Recepcionar = urn:RecepcionarLoteRps | urn:AEGNFSeIntf-IAEGNFSe#RecepcionarLoteRps | DocumentElement",
      "RecepcionarSincrono = urn:RecepcionarLoteRpsSincrono | urn:AEGNFSeIntf-IAEGNFSe#RecepcionarLoteRpsSincrono | DocumentElement",
      "ReescritoAposValidar = sim",
      "SemCabecalho = sim",
      "SubstituirNFSe = urn:SubstituirNfse | urn:AEGNFSeIntf-IAEGNFSe#SubstituirNfse | DocumentElement",
      "TagRetorno = return",
      "UseCertificateHTTP = não",
      "VersaoAtrib = 2.02",
      "VersaoDados = 2.02"},
     {"<urn:RecepcionarLoteRpsSincrono xmlns:urn=\"urn:AEGNFSeIntf-IAEGNFSe\"><nfseDadosMsg>"
      "&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;LoteRps",
      "&lt;/LoteRps&gt;&lt;MetodoInfo&gt;&lt;Seguranca&gt;&lt;ChaveAcesso&gt;chave-acesso&lt;/ChaveAcesso&gt;"
      "&lt;ChaveAutorizacao&gt;chave-autoriz&lt;/ChaveAutorizacao&gt;&lt;/Seguranca&gt;&lt;Versao&gt;"
      "&lt;VersaoNumero&gt;2.02&lt;/VersaoNumero&gt;&lt;VersaoMetodo&gt;EnviarLoteRpsSincronoEnvio&lt;/VersaoMetodo&gt;"
      "&lt;/Versao&gt;&lt;/MetodoInfo&gt;&lt;/EnviarLoteRpsSincronoEnvio&gt;</nfseDadosMsg>"},
     0, false, Caso::Nunca, "urn:AEGNFSeIntf-IAEGNFSe#", false, "", false, Caso::Iso,
     "EnviarLoteRpsSincronoResposta", RespostaAEG, SemMetodoInfo},
    // The 2.01 classes still say 2.00 in header and batch.
    {"GovDigital201", 9100008, &kGovDigital201, "https://govdigital.teste/v201-homologacao",
     {"Provedor = TNFSeProviderGovDigital201", "Cliente = TNFSeXWebserviceGovDigital201",
      "Escritor = TNFSeW_GovDigital201", "Leitor = TNFSeR_GovDigital201", "Rps = sim", "LoteRps = sim",
      "CancelarNFSe = sim", "RpsGerarNFSe = sim", "RpsSubstituirNFSe = sim",
      "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ConsultarNfsePorFaixaResposta",
      "DecodificarEntidades", "RemoverCaracteresDesnecessarios", "RemoverPrefixosDesnecessarios", "RemoverDeclaracao"},
     {"&lt;cabecalho versao=\"2.00\"", "&lt;LoteRps Id=\"Lote_7\" versao=\"2.00\"",
      "&lt;Aliquota&gt;0.0500&lt;/Aliquota&gt;"},
     2},
    {.nome = "Coplan",
     .municipio = 9100026,
     .unidade = &kCoplan201,
     .url = "https://coplan.teste/ws-homologacao",
     .diferencas = {"Provedor = TNFSeProviderCoplan201",
                     "Cliente = TNFSeXWebserviceCoplan201",
                     "Escritor = TNFSeW_Coplan201",
                     "Leitor = TNFSeR_Coplan201",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "VersaoDados = 2.01",
                     "VersaoAtrib = 2.01",
                     "DadosCabecalho = <cabecalho versao=\"2.01\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.01"
                     "</versaoDados></cabecalho>",
                     "Rps = sim",
                     "LoteRps = sim",
                     "CancelarNFSe = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = sim",
                     "NameSpace = Tributario",
                     "PrefixoPar = trib1:",
                     "ParEmCData = sim",
                     "NameSpacePar = TributarioGx16New",
                     "Cancelar = trib:Cancelarnfserequest | Tributarioaction/ANFSE_WEB_SERVICE.CANCELARNFSE | CancelarNfseResposta | dentro de trib:nfse_web_service.CANCELARNFSE",
                     "ConsultarLote = trib:Consultarloterpsrequest | Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARLOTERPS | ConsultarLoteRpsResposta | dentro de trib:nfse_web_service.CONSULTARLOTERPS",
                     "ConsultarNFSePorFaixa = trib:Consultarnfseporfaixarequest | Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSEFAIXA | ConsultarNfseFaixaResposta | dentro de trib:nfse_web_service.CONSULTARNFSEFAIXA",
                     "ConsultarNFSePorRps = trib:Consultarnfseporrpsrequest | Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSEPORRPS | ConsultarNfseRpsResposta | dentro de trib:nfse_web_service.CONSULTARNFSEPORRPS",
                     "ConsultarNFSeServicoPrestado = trib:Consultarnfseservicoprestadorequest | Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSESERVICOPRESTADO | ConsultarNfseServicoPrestadoResposta | dentro de trib:nfse_web_service.CONSULTARNFSESERVICOPRESTADO",
                     "ConsultarNFSeServicoTomado = trib:Consultarnfseservicotomadorequest | Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSESERVICOTOMADO | ConsultarNfseServicoTomadoResposta | dentro de trib:nfse_web_service.CONSULTARNFSESERVICOTOMADO",
                     "GerarNFSe = trib:Gerarnfserequest | Tributarioaction/ANFSE_WEB_SERVICE.GERARNFSE | GerarNfseResposta | dentro de trib:nfse_web_service.GERARNFSE",
                     "Recepcionar = trib:Recepcionarloterpsrequest | Tributarioaction/ANFSE_WEB_SERVICE.RECEPCIONARLOTERPS | EnviarLoteRpsResposta | dentro de trib:nfse_web_service.RECEPCIONARLOTERPS",
                     "RecepcionarSincrono = trib:Recepcionarloterpssincronorequest | Tributarioaction/ANFSE_WEB_SERVICE.RECEPCIONARLOTERPSSINCRONO | EnviarLoteRpsSincronoResposta | dentro de trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO",
                     "SubstituirNFSe = trib:Substituirnfserequest | Tributarioaction/ANFSE_WEB_SERVICE.SUBSTITUIRNFSE | SubstituirNfseResposta | dentro de trib:nfse_web_service.SUBSTITUIRNFSE",
                     "RemoverCDATA",
                     "RemoverDeclaracoesIguais",
                     "RemoverCaracteresDesnecessarios"},
     .trechos = {"xmlns:trib=\"Tributario\" xmlns:trib1=\"TributarioGx16New\">",
                 "<soapenv:Body><trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO><trib:Recepcionarloterpssincronorequest>"
                 "<trib1:nfseCabecMsg><![CDATA[<cabecalho versao=\"2.01\"",
                 "</trib1:nfseCabecMsg><trib1:nfseDadosMsg><![CDATA[<EnviarLoteRpsSincronoEnvio",
                 "]]></trib1:nfseDadosMsg></trib:Recepcionarloterpssincronorequest>"
                 "</trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO></soapenv:Body>",
                 "<Aliquota>5.00</Aliquota>", "<ValorPis>0.00</ValorPis>", "<ValorIss>",
                 "<DescontoCondicionado>0.00</DescontoCondicionado>", "<ItemListaServico>0105</ItemListaServico>"},
     .assinaturas = 2,
     .embrulho = RespostaCoplan,
     .acaoPropria = AcaoCoplan},
    {.nome = "ABase",
     .municipio = 9100027,
     .unidade = &kABase201,
     .url = "https://abase.teste/ws-homologacao",
     .diferencas = {"Provedor = TNFSeProviderABase201",
                     "Cliente = TNFSeXWebserviceABase201",
                     "Escritor = TNFSeW_ABase201",
                     "Leitor = TNFSeR_ABase201",
                     "ModoEnvio = 1",
                     "UseCertificateHTTP = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.SubstituirNfse = não",
                     "VersaoDados = 2.01",
                     "VersaoAtrib = 2.01",
                     "Rps = sim",
                     "LoteRps = sim",
                     "CancelarNFSe = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "TagRetorno = ",
                     "NameSpace = http://nfse.abase.com.br/NFSeWS",
                     "NameSpaceNoElemento = sim",
                     "PrefixoPar = nfs:",
                     "Recepcionar = nfs:RecepcionarLoteRps | http://nfse.abase.com.br/NFSeWS/RecepcionarLoteRps | RecepcionarLoteRpsResult/EnviarLoteRpsResposta",
                     "ConsultarLote = nfs:ConsultaLoteRps | http://nfse.abase.com.br/NFSeWS/ConsultaLoteRps | ConsultaLoteRpsResult/ConsultarLoteRpsResposta",
                     "ConsultarNFSePorRps = nfs:ConsultaNfseRps | http://nfse.abase.com.br/NFSeWS/ConsultaNfseRps | ConsultaNfseRpsResult/ConsultarNfseRpsResposta",
                     "Cancelar = nfs:CancelaNfse | http://nfse.abase.com.br/NFSeWS/CancelaNfse | CancelaNfseResult/CancelarNfseResposta",
                     "DecodificarEntidades",
                     "RemoverDeclaracao",
                     "RpsSobInfNfse = sim"},
     .trechos = {"<soapenv:Body><nfs:RecepcionarLoteRps xmlns:nfs=\"http://nfse.abase.com.br/NFSeWS\"><nfs:nfseCabecMsg>"
                 "&lt;cabecalho versao=\"2.01\" xmlns=\"http://nfse.abase.com.br/nfse.xsd\"&gt;",
                 "</nfs:nfseCabecMsg><nfs:nfseDadosMsg>&lt;EnviarLoteRpsEnvio xmlns=\"http://nfse.abase.com.br/nfse.xsd\"&gt;"},
     .assinaturas = 2,
     .embrulho = RespostaABase,
     .comoAbrasf = LoteABaseComoAbrasf,
     .esquemaProprio = "http://nfse.abase.com.br/nfse.xsd",
     .acaoPropria = AcaoABase,
     .modo = meLoteAssincrono},
    {.nome = "Actcon201",
     .municipio = 9100029,
     .unidade = &kActcon201,
     .url = "https://actcon.teste/homologacao",
     .diferencas = ComEsquema({"Cancelar = nfse:CancelarNfseRequest | http://actcon.teste/homologacao/ws/CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceActcon200",
                     "ConsultarLote = nfse:ConsultarLoteRpsRequest | http://actcon.teste/homologacao/ws/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://actcon.teste/homologacao/ws/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRpsRequest | http://actcon.teste/homologacao/ws/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | http://actcon.teste/homologacao/ws/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | http://actcon.teste/homologacao/ws/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Actcon201",
                     "FiltroProprio",
                     "GerarNFSe = nfse:GerarNfseRequest | http://actcon.teste/homologacao/ws/GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_Actcon201",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "NameSpace = http://actcon.teste/homologacao/ws",
                     "NameSpaceNoElemento = sim",
                     "PastaEsquemasPropria = sim",
                     "Provedor = TNFSeProviderActcon201",
                     "Recepcionar = nfse:RecepcionarLoteRpsRequest | http://actcon.teste/homologacao/ws/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincronoRequest | http://actcon.teste/homologacao/ws/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = nfse:SubstituirNfseRequest | http://actcon.teste/homologacao/ws/SubstituirNfse | SubstituirNfseResposta",
                     "SubstituirNFSe = sim",
                     "VersaoAtrib = 1.00",
                     "VersaoDados = 2.01"}, "nfse_v201.xsd"),
     .trechos = {"<nfse:RecepcionarLoteRpsSincronoRequest xmlns:nfse=\"http://actcon.teste/homologacao/ws\"><nfseCabecMsg>"
                 "&lt;cabecalho versao=\"1.00\" xmlns=\"http://actcon.teste/homologacao/nfse.xsd\"&gt;&lt;versaoDados&gt;2.01",
                 "&lt;DataEmissao&gt;2026-01-05&lt;/DataEmissao&gt;", "&lt;TomadorServico&gt;"},
     .assinaturas = 1,
     .baseAcao = "http://actcon.teste/homologacao/ws/",
     .comoAbrasf = LoteActconComoAbrasf,
     .soLoteAssinado = true,
     .esquemaProprio = "http://actcon.teste/homologacao/nfse.xsd"},
    {.nome = "Actcon202",
     .municipio = 9100028,
     .unidade = &kActcon202,
     .url = "https://actcon.teste/homologacao",
     .diferencas = ComEsquema({"Cancelar = nfse:CancelarNfseRequest | http://actcon.teste/homologacao/ws/CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceActcon200",
                     "ConsultarLote = nfse:ConsultarLoteRpsRequest | http://actcon.teste/homologacao/ws/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://actcon.teste/homologacao/ws/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRpsRequest | http://actcon.teste/homologacao/ws/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | http://actcon.teste/homologacao/ws/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | http://actcon.teste/homologacao/ws/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Actcon202",
                     "FiltroProprio",
                     "GerarNFSe = nfse:GerarNfseRequest | http://actcon.teste/homologacao/ws/GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_Actcon202",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "NameSpace = http://actcon.teste/homologacao/ws",
                     "NameSpaceNoElemento = sim",
                     "PastaEsquemasPropria = sim",
                     "Provedor = TNFSeProviderActcon202",
                     "Recepcionar = nfse:RecepcionarLoteRpsRequest | http://actcon.teste/homologacao/ws/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincronoRequest | http://actcon.teste/homologacao/ws/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = nfse:SubstituirNfseRequest | http://actcon.teste/homologacao/ws/SubstituirNfse | SubstituirNfseResposta",
                     "SubstituirNFSe = sim",
                     "VersaoAtrib = 1.00",
                     "VersaoDados = 2.02"}, "nfse_v202.xsd"),
     .trechos = {"&lt;cabecalho versao=\"1.00\" xmlns=\"http://actcon.teste/homologacao/nfse.xsd\"&gt;&lt;versaoDados&gt;2.02",
                 "&lt;DataEmissao&gt;2026-01-05T10:30:00&lt;/DataEmissao&gt;", "&lt;Tomador&gt;",
                 "&lt;Aliquota&gt;0.0500&lt;/Aliquota&gt;"},
     .assinaturas = 1,
     .baseAcao = "http://actcon.teste/homologacao/ws/",
     .datasComHora = true,
     .comoAbrasf = LoteActconComoAbrasf,
     .soLoteAssinado = true,
     .esquemaProprio = "http://actcon.teste/homologacao/nfse.xsd"},
    {.nome = "Asten",
     .municipio = 9100031,
     .unidade = &kAsten202,
     .url = "https://asten.teste/ws-homologacao",
     .diferencas = {"TesteSemLote = sim",
                     "AcrescidoAntesDeAssinar = sim",
                     "Cancelar = nfse:CancelarNfse | http://nfse.abrasf.org.br/CancelarNfse | outputXML/CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceAsten202",
                     "ConsultarLote = nfse:ConsultarLoteRps | http://nfse.abrasf.org.br/ConsultarLoteRps | outputXML/ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixa | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | outputXML/ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRps | http://nfse.abrasf.org.br/ConsultarNfsePorRps | outputXML/ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestado | http://nfse.abrasf.org.br/ConsultarNfseServicoPrestado | outputXML/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomado | http://nfse.abrasf.org.br/ConsultarNfseServicoTomado | outputXML/ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "ElementoDoPar = parameters",
                     "Escritor = TNFSeW_Asten202",
                     "GerarNFSe = nfse:GerarNfse | http://nfse.abrasf.org.br/GerarNfse | outputXML/GerarNfseResposta",
                     "Leitor = TNFSeR_Asten202",
                     "LoteRps = sim",
                     "NameSpace = http://nfse.abrasf.org.br/",
                     "NameSpaceNoElemento = sim",
                     "Provedor = TNFSeProviderAsten202",
                     "Recepcionar = nfse:RecepcionarLoteRps | http://nfse.abrasf.org.br/RecepcionarLoteRps | outputXML/EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincrono | http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono | outputXML/EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = nfse:SubstituirNfse | http://nfse.abrasf.org.br/SubstituirNfse | outputXML/SubstituirNfseResposta",
                     "SubstituirNFSe = sim",
                     "TagRetorno = return",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     .trechos = {"<soapenv:Body><nfse:RecepcionarLoteRpsSincrono xmlns:nfse=\"http://nfse.abrasf.org.br/\"><parameters>"
                 "<nfseCabecMsg>&lt;cabecalho versao=\"2.02\"",
                 "&lt;InscricaoMunicipal&gt;12345&lt;/InscricaoMunicipal&gt;&lt;Token&gt;chave-autoriz&lt;/Token&gt;"
                 "&lt;QuantidadeRps&gt;",
                 "&lt;Token&gt;chave-autoriz&lt;/Token&gt;&lt;/Prestador&gt;",
                 "</nfseDadosMsg></parameters></nfse:RecepcionarLoteRpsSincrono>"},
     .assinaturas = 2,
     .tagRetorno = "return",
     .embrulho = RespostaAsten,
     .comoAbrasf = LoteAstenComoAbrasf},
    {.nome = "iiBrasil",
     .municipio = 9100032,
     .unidade = &kiiBrasil204,
     .url = "https://iibrasil.teste/ws-homologacao",
     .diferencas = {"AcrescidoAntesDeAssinar = sim",
                     "Cliente = TNFSeXWebserviceiiBrasil204",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ConsultarNfsePorFaixaResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_iiBrasil204",
                     "GerarPrestadorLoteRps = sim",
                     "InformacoesNfse = sim",
                     "Leitor = TNFSeR_iiBrasil204",
                     "ModoEnvio = 3",
                     "Provedor = TNFSeProvideriiBrasil204",
                     "RemoverCDATA",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "TextoComoMensagem = sim",
                     "Quartos = sim",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     .trechos = {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.04\"",
                 "&lt;Prestador&gt;&lt;CpfCnpj&gt;", "&lt;TomadorServico&gt;", "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"},
     .semCodigoPais = true,
     .embrulho = RespostaiiBrasil,
     .comoAbrasf = LoteiiBrasilComoAbrasf},
    {.nome = "Isaneto",
     .municipio = 9100033,
     .unidade = &kIsaneto203,
     .url = "https://isaneto.teste/ws-homologacao",
     .diferencas = {"AcrescidoAntesDeAssinar = sim",
                     "Cancelar = nfse:CancelarNfseRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceIsaneto203",
                     "ConsultarLote = nfse:ConsultarLoteRpsRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRpsRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Isaneto203",
                     "FiltroProprio",
                     "Forma = ConteudoDaRaiz",
                     "GerarNFSe = nfse:GerarNfseRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "Leitor = TNFSeR_Isaneto203",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderIsaneto203",
                     "Recepcionar = nfse:RecepcionarLoteRpsRequest | (sem SOAPAction) |  | declara xmlns=\"http://www.abrasf.org.br/nfse.xsd\" xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\" | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns:nfse1=\"http://www.abrasf.org.br/nfse.xsd\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincronoRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverEspacosEntreTags",
                     "RpsSubstituirNFSe = sim",
                     "SemTags = sim",
                     "SubstituirNFSe = nfse:SubstituirNfseRequest | (sem SOAPAction) |  | envelope xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "SubstituirNFSe = sim",
                     "TagRetorno = ",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     .trechos = {"xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
                 "<soapenv:Body><nfse:RecepcionarLoteRpsSincronoRequest><LoteRps Id=\"Lote_7\" versao=\"2.03\">"},
     .assinaturas = 1,
     .semSoapAction = true,
     .embrulho = RespostaCitta,
     .soLoteAssinado = true,
     // Every message's namespace text, which declares the XML-DSig prefix too.
     .esquemaProprio = "xmldsig# |",
     .mensagem = MensagemIsaneto,
     .semAcentos = true},
    {.nome = "fintelISS",
     .municipio = 9100034,
     .unidade = &kfintelISS200,
     .url = "https://fintel.teste/ws-homologacao",
     .diferencas = {"Cancelar = web:CancelarNfse | http://www.fintel.com.br/WebService/CancelarNfse | CancelarNfseResult/CancelarNfseResposta",
                     "CabecalhoDoPar = cabecalho",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebservicefintelISS200",
                     "ConsultarLote = web:ConsultarLoteRps | http://www.fintel.com.br/WebService/ConsultarLoteRps | ConsultarLoteRpsResult/ConsultarLoteRpsResposta",
                     // The range query under the system's own name, in its element and its action.
                     "ConsultarNFSePorFaixa = web:ConsultarNfseFaixa | http://www.fintel.com.br/WebService/ConsultarNfseFaixa | ConsultarNfseFaixaResult/ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = web:ConsultarNfsePorRps | http://www.fintel.com.br/WebService/ConsultarNfsePorRps | ConsultarNfsePorRpsResult/ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = web:ConsultarNfseServicoPrestado | http://www.fintel.com.br/WebService/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResult/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = web:ConsultarNfseServicoTomado | http://www.fintel.com.br/WebService/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResult/ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "DadosDoPar = xml",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_fintelISS200",
                     "FiltroProprio",
                     "GerarNFSe = web:GerarNfse | http://www.fintel.com.br/WebService/GerarNfse | GerarNfseResult/GerarNfseResposta",
                     "Leitor = TNFSeR_fintelISS200",
                     "LoteRps = sim",
                     "NameSpace = http://www.fintel.com.br/WebService",
                     "PastaEsquemasPropria = sim",
                     "PrefixoPar = web:",
                     "Provedor = TNFSeProviderfintelISS200",
                     "Recepcionar = web:RecepcionarLoteRps | http://www.fintel.com.br/WebService/RecepcionarLoteRps | RecepcionarLoteRpsResult/EnviarLoteRpsResposta",
                     "RecepcionarSincrono = web:RecepcionarLoteRpsSincrono | http://www.fintel.com.br/WebService/RecepcionarLoteRpsSincrono | RecepcionarLoteRpsSincronoResult/EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = web:SubstituirNfse | http://www.fintel.com.br/WebService/SubstituirNfse | SubstituirNfseResult/SubstituirNfseResposta",
                     "TagRetorno = ",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     // The 2.00 layout announces 2.02 in the header and on the batch.
     .trechos = {"xmlns:web=\"http://www.fintel.com.br/WebService\"",
                 "<soapenv:Body><web:RecepcionarLoteRpsSincrono><web:cabecalho>&lt;cabecalho versao=\"2.02\"",
                 "&lt;versaoDados&gt;2.02&lt;/versaoDados&gt;", "</web:cabecalho><web:xml>&lt;EnviarLoteRpsSincronoEnvio",
                 "versao=\"2.02\"", "&lt;Aliquota&gt;"},
     .assinaturas = 2,
     .baseAcao = "http://www.fintel.com.br/WebService/",
     .embrulho = RespostafintelISS,
     // One schema file for every service.
     .esquemaProprio = "nfseV202.xsd",
     .mensagem = MensagemfintelISS},
    {.nome = "EloTech",
     .municipio = 9100036,
     .unidade = &kEloTech203,
     .url = "https://elotech.teste/ws-homologacao",
     // Each request element is the body itself: no SOAPAction, and the answer is the body's content.
     .diferencas = {
"Cancelar = CancelarNfse | (sem SOAPAction) | ",
                     "Cliente = TNFSeXWebserviceEloTech203",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLote = ConsultarLoteRps | (sem SOAPAction) | ",
                     "ConsultarNFSePorFaixa = ConsultarNfseFaixa | (sem SOAPAction) | ",
                     "ConsultarNFSePorRps = ConsultarNfsePorRps | (sem SOAPAction) | ",
                     "ConsultarNFSeServicoPrestado = ConsultarNfseServicoPrestado | (sem SOAPAction) | ",
                     "ConsultarNFSeServicoTomado = ConsultarNfseServicoTomado | (sem SOAPAction) | ",
                     "DecodificarEntidades",
                     "EscaparEComercial",
                     "Escritor = TNFSeW_Elotech203",
                     "EscritorProprio = sim",
                     "Forma = Direto",
                     "Identificador = ",
                     "Leitor = TNFSeR_EloTech203",
                     "LeitorProprio = sim",
                     "Provedor = TNFSeProviderEloTech203",
                     "ProvedorProprio = sim",
                     "Recepcionar = RecepcionarLoteRps | (sem SOAPAction) | ",
                     "RecepcionarSincrono = RecepcionarLoteRpsSincrono | (sem SOAPAction) | ",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RemoverPrefixosDesnecessarios",
                     "SemTags = sim",
                     "Servicos.EnviarUnitario = não",
                     "SubstituirNFSe = SubstituirNfse | (sem SOAPAction) | ",
                     "TagRetorno = ",
                     "UsarNumLoteConsLote = sim",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     .trechos = {"<soapenv:Body><EnviarLoteRpsSincronoEnvio xmlns=\"http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd\">"
                 "<IdentificacaoRequerente><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"
                 "</InscricaoMunicipal><Senha>s&lt;nh&amp;a</Senha><Homologa>true</Homologa></IdentificacaoRequerente>"
                 "<LoteRps versao=\"2.03\"><NumeroLote>7</NumeroLote>"},
     .semSoapAction = true,
     .embrulho = RespostaEloTech,
     .esquemaProprio = "nfse_v2_03.xsd",
     .cancelamentoSemSituacao = true,
     .variante = "elotech"},
    {.nome = "DataSmart",
     .municipio = 9100037,
     .unidade = &kDataSmart202,
     .url = "https://datasmart.teste/ws-homologacao",
     // Four services, each answer under return and outputXML.
     .diferencas = {
"Cancelar = dat:CancelarNfse | http://www.datasmart.com.br/nfse/CancelarNfse | outputXML | nfse:CancelarNfseEnvio | envelope xmlns:dat=\"http://www.datasmart.com.br/nfse/\" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "Cauda = sim",
                     "Cliente = TNFSeXWebserviceDataSmart202",
                     "ConsultarNFSePorFaixa = dat:ConsultarNfseFaixa | http://www.datasmart.com.br/nfse/ConsultarNfseFaixa | outputXML | nfse:ConsultarNfseFaixaEnvio | envelope xmlns:dat=\"http://www.datasmart.com.br/nfse/\" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "ConsultarNFSePorRps = dat:ConsultarNfsePorRps | http://www.datasmart.com.br/nfse/ConsultarNfsePorRps | outputXML | nfse:ConsultarNfsePorRpsEnvio | envelope xmlns:dat=\"http://www.datasmart.com.br/nfse/\" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_DataSmart202",
                     "Forma = ParReferenciado",
                     "GerarNFSe = dat:GerarNfse | http://www.datasmart.com.br/nfse/GerarNfse | outputXML | nfse:GerarNfseEnvio | envelope xmlns:dat=\"http://www.datasmart.com.br/nfse/\" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"",
                     "Leitor = TNFSeR_DataSmart202",
                     "ModoEnvio = 3",
                     "NameSpace = http://www.datasmart.com.br/nfse/",
                     "Provedor = TNFSeProviderDataSmart202",
                     "ProvedorProprio = sim",
                     "RemoverDeclaracao",
                     "Servicos.ConsultarLote = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.SubstituirNfse = não",
                     "TagRetorno = return",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     // One note per call, referred to from the operation element, the user block after the pair.
     .trechos = {"xmlns:dat=\"http://www.datasmart.com.br/nfse/\" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"",
                 "<soapenv:Body><dat:GerarNfse><parameters href=\"#1\"/></dat:GerarNfse><nfse:GerarNfseEnvio id=\"1\">"
                 "<nfseCabecMsg>&lt;cabecalho versao=\"2.02\"",
                 "</nfseDadosMsg><Username>usuario</Username><Password>s&lt;nh&amp;a</Password>"
                 "<Prefeitura>BANCO_DEMONSTRACAO</Prefeitura></nfse:GerarNfseEnvio>",
                 "&lt;Rps Id=\""},
     .baseAcao = "http://www.datasmart.com.br/nfse/",
     .embrulho = RespostaDataSmart,
     .modo = meUnitario,
     .mensagem = MensagemDataSmart,
     .cancelamentoSemSituacao = true},
    {.nome = "Centi",
     .municipio = 9100039,
     .unidade = &kCenti202,
     .url = "https://centi.teste/ws-homologacao",
     // Three services over JSON, the test environment's actions ending in "Homologacao".
     .diferencas = {
"Cancelar = CancelarNfse | http://tempuri.org/IServiceNfse/CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceCenti202",
                     "ConsultarNFSePorRps = ConsultarNfseRps | http://tempuri.org/IServiceNfse/ConsultarNfseRps | ConsultarNfseRpsResposta",
                     "Escritor = TNFSeW_Centi202",
                     "Forma = Direto",
                     "GerarNFSe = GerarNfse | http://tempuri.org/IServiceNfse/GerarNfse | GerarNfseResposta",
                     "Json = sim",
                     "Leitor = TNFSeR_Centi202",
                     "LeitorProprio = sim",
                     "LoteRps = sim",
                     "ModoEnvio = 3",
                     "Provedor = TNFSeProviderCenti202",
                     "ProvedorProprio = sim",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SituacaoTributariaLida = \"0\"=1 \"1\"=0 \"2\"=2 \"\"=3",
                     "SoResposta = sim",
                     "SufixoAcao = Homologacao",
                     "TagRetorno = ",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     .trechos = {"{\"xml\": \"<GerarNfseEnvio xmlns=\\\"http://www.centi.com.br/files/nfse.xsd\\\"><Rps>",
                 "\", \"usuario\": \"usuario\", \"senha\": \"s<nh&a\"}"},
     .assinaturas = 1,
     .embrulho = RespostaCenti,
     .tipo = "application/json",
     .esquemaProprio = "http://www.centi.com.br/files/nfse.xsd",
     .acaoPropria = AcaoCenti,
     .modo = meUnitario,
     .mensagem = MensagemCenti,
     .cancelamentoSemSituacao = true,
     .variante = "centi"},
    {.nome = "ISSDigital",
     .municipio = 9100041,
     .unidade = &kISSDigital200,
     .url = "https://issdigital.teste/ws-homologacao",
     .diferencas = {
"AcrescidoAntesDeAssinar = sim",
                     "Cancelar = ws:CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceISSDigital200",
                     "ConsultarLote = ws:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = ws:ConsultarNfseFaixa | (sem SOAPAction) | ConsultarNfsePorFaixaResposta",
                     "ConsultarNFSePorRps = ws:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = ws:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = ws:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_ISSDigital200",
                     "Forma = MensagemEscapada xml",
                     "GerarNFSe = ws:GerarNfse | (sem SOAPAction) | GerarNfseResposta",
                     "Leitor = TNFSeR_ISSDigital200",
                     "NameSpace = http://www.issdigital.com.br/ws",
                     "Provedor = TNFSeProviderISSDigital200",
                     "Recepcionar = ws:RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = ws:RecepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "SubstituirNFSe = ws:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                     "TagRetorno = return",
                     "UseCertificateHTTP = não"},
     // The password and phrase in the RPS's Prestador, the production flag after the declaration's flags.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:ws=\"http://www.issdigital.com.br/ws\"><soapenv:Header/><soapenv:Body>"
                 "<ws:RecepcionarLoteRpsSincrono><xml>&lt;EnviarLoteRpsSincronoEnvio",
                 "&lt;Senha&gt;s&amp;lt;nh&amp;amp;a&lt;/Senha&gt;&lt;FraseSecreta&gt;frase&lt;/FraseSecreta&gt;&lt;/Prestador&gt;",
                 "&lt;ItemListaServico&gt;105&lt;/ItemListaServico&gt;"},
     .aliquotaZero = Caso::Sempre,
     .tagRetorno = "return",
     .semSoapAction = true,
     .comoAbrasf = SemCredenciaisISSDigital},
    {.nome = "ISSNet204",
     .municipio = 9100042,
     .unidade = &kISSNet204,
     .url = "https://issnet.teste/ws-homologacao",
     .diferencas = {"Cancelar = nfse:CancelarNfse | http://nfse.abrasf.org.br/CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceISSNet204",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLinkNFSe = nfse:ConsultarUrlNfse | http://nfse.abrasf.org.br/ConsultarUrlNfse | ConsultarUrlNfseResposta",
                     "ConsultarLinkNFSe = sim",
                     "ConsultarLote = nfse:ConsultarLoteRps | http://nfse.abrasf.org.br/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixa | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorFaixa = sim",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRps | http://nfse.abrasf.org.br/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = sim",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestado | http://nfse.abrasf.org.br/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoPrestado = sim",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomado | http://nfse.abrasf.org.br/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "ConsultarNFSeServicoTomado = sim",
                     "DadosCabecalho = <cabecalho versao=\"1.00\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "EscaparEComercial",
                     "Escritor = TNFSeW_ISSNet204",
                     "GerarNFSe = nfse:GerarNfse | http://nfse.abrasf.org.br/GerarNfse | GerarNfseResposta",
                     "GerarPrestadorLoteRps = sim",
                     "Leitor = TNFSeR_ISSNet204",
                     "LoteRps = sim",
                     "ParComoMarcacao = sim",
                     "Provedor = TNFSeProviderISSNet204",
                     "EscritorProprio = sim",
                     "ProvedorProprio = sim",
                     "QuebradeLinha = \\s\\n",
                     "Recepcionar = nfse:RecepcionarLoteRps | http://nfse.abrasf.org.br/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincrono | http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "Servicos.ConsultarLinkNfse = sim",
                     "SoResposta = sim",
                     "SubstituirNFSe = nfse:SubstituirNfse | http://nfse.abrasf.org.br/SubstituirNfse | SubstituirNfseResult",
                     "SubstituirNFSe = sim",
                     "TagRetorno = ",
                     "VersaoAtrib = 1.00",
                     "VersaoDados = 2.04"},
     // Header and message as markup in the pair, the taker as TomadorServico, the description after CodigoNbs.
     .trechos = {"<nfse:RecepcionarLoteRpsSincrono><nfseCabecMsg><cabecalho versao=\"1.00\" "
                 "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>"
                 "</nfseCabecMsg><nfseDadosMsg><EnviarLoteRpsSincronoEnvio",
                 "<TomadorServico>", "<Aliquota>5.00</Aliquota>"},
     .assinaturas = 2,
     .embrulho = RespostaISSNet204},
    {.nome = "ISSGoiania",
     .municipio = 9100044,
     .unidade = &kISSGoiania200,
     .url = "https://issgoiania.teste/ws-homologacao",
     .diferencas = {
"AbrirSessao = nfse_gyn_v02.xsd",
                     "CancelarNFSe = nfse_gyn_v02.xsd",
                     "Cliente = TNFSeXWebserviceISSGoiania200",
                     "ConsultarDFe = nfse_gyn_v02.xsd",
                     "ConsultarEvento = nfse_gyn_v02.xsd",
                     "ConsultarLinkNFSe = nfse_gyn_v02.xsd",
                     "ConsultarLote = nfse_gyn_v02.xsd",
                     "ConsultarNFSe = nfse_gyn_v02.xsd",
                     "ConsultarNFSePorChave = nfse_gyn_v02.xsd",
                     "ConsultarNFSePorFaixa = nfse_gyn_v02.xsd",
                     "ConsultarNFSePorRps = ws:ConsultarNfseRps | http://nfse.goiania.go.gov.br/ws/ConsultarNfseRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = nfse_gyn_v02.xsd",
                     "ConsultarNFSeServicoPrestado = nfse_gyn_v02.xsd",
                     "ConsultarNFSeServicoTomado = nfse_gyn_v02.xsd",
                     "ConsultarParam = nfse_gyn_v02.xsd",
                     "ConsultarSeqRps = nfse_gyn_v02.xsd",
                     "ConsultarSituacao = nfse_gyn_v02.xsd",
                     "DecodificarEntidades",
                     "EnviarEvento = nfse_gyn_v02.xsd",
                     "Escritor = TNFSeW_ISSGoiania200",
                     "FecharSessao = nfse_gyn_v02.xsd",
                     "Forma = MensagemEscapada ws:ArquivoXML",
                     "GerarNFSe = nfse_gyn_v02.xsd",
                     "GerarNFSe = ws:GerarNfse | http://nfse.goiania.go.gov.br/ws/GerarNfse | GerarNfseResposta",
                     "GerarToken = nfse_gyn_v02.xsd",
                     "IncluirURI = não",
                     "Leitor = TNFSeR_ISSGoiania200",
                     "LeitorProprio = sim",
                     "LoteGerarNFSe = sim",
                     "ModoEnvio = 3",
                     "NameSpace = http://nfse.goiania.go.gov.br/ws/",
                     "Provedor = TNFSeProviderISSGoiania200",
                     "ProvedorProprio = sim",
                     "QuebradeLinha = \\s\\n",
                     "Recepcionar = nfse_gyn_v02.xsd",
                     "RecepcionarSincrono = nfse_gyn_v02.xsd",
                     "ReescritoAposValidar = sim",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "Servicos.CancelarNfse = não",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarLote = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.SubstituirNfse = não",
                     "SubstituirNFSe = nfse_gyn_v02.xsd",
                     "TagRetorno = ",
                     "Teste = nfse_gyn_v02.xsd",
                     "Validar = não"},
     // The request signed whole, its signature then the Rps's last child, behind the declaration.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:ws=\"http://nfse.goiania.go.gov.br/ws/\"><soapenv:Header/><soapenv:Body><ws:GerarNfse>"
                 "<ws:ArquivoXML>&lt;GerarNfseEnvio xmlns=\"http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd\"&gt;"
                 "&lt;Rps&gt;&lt;InfDeclaracaoPrestacaoServico&gt;&lt;Rps Id=\"rps15A\"&gt;",
                 "&lt;/InfDeclaracaoPrestacaoServico&gt;&lt;Signature ",
                 "&lt;/Signature&gt;&lt;/Rps&gt;&lt;/GerarNfseEnvio&gt;</ws:ArquivoXML></ws:GerarNfse>",
                 // No service item; the municipality's tax code always, the description's breaks as the system's.
                 "&lt;/Valores&gt;&lt;CodigoTributacaoMunicipio&gt;&lt;/CodigoTributacaoMunicipio&gt;&lt;Discriminacao&gt;"
                 "Linha 1\\s\\nLinha 2&lt;/Discriminacao&gt;"},
     .assinaturas = 1,
     .respostaSincrona = "GerarNfseResposta",
     .embrulho = RespostaISSGoiania,
     .esquemaProprio = "http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd",
     .acaoPropria = AcaoISSGoiania,
     .modo = meUnitario,
     .mensagem = MensagemISSGoiania,
     .variante = "issgoiania",
     .semCancelamento = true},
    {.nome = "ISSJoinville",
     .municipio = 9100045,
     .unidade = &kISSJoinville204,
     .url = "https://issjoinville.teste/ws-homologacao",
     .diferencas = {
"AbrirSessao = nfse_v2-04.xsd",
                     "CancelarNFSe = nfse_v2-04.xsd",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceISSJoinville204",
                     "ConsultarDFe = nfse_v2-04.xsd",
                     "ConsultarEvento = nfse_v2-04.xsd",
                     "ConsultarLinkNFSe = nfse_v2-04.xsd",
                     "ConsultarLote = nfse_v2-04.xsd",
                     "ConsultarNFSe = nfse_v2-04.xsd",
                     "ConsultarNFSePorChave = nfse_v2-04.xsd",
                     "ConsultarNFSePorFaixa = nfse_v2-04.xsd",
                     "ConsultarNFSeRps = nfse_v2-04.xsd",
                     "ConsultarNFSeServicoPrestado = nfse_v2-04.xsd",
                     "ConsultarNFSeServicoTomado = nfse_v2-04.xsd",
                     "ConsultarParam = nfse_v2-04.xsd",
                     "ConsultarSeqRps = nfse_v2-04.xsd",
                     "ConsultarSituacao = nfse_v2-04.xsd",
                     "EnviarEvento = nfse_v2-04.xsd",
                     "Escritor = TNFSeW_ISSJoinville204",
                     "FecharSessao = nfse_v2-04.xsd",
                     "Forma = Direto",
                     "GerarNFSe = nfse_v2-04.xsd",
                     "GerarPrestadorLoteRps = sim",
                     "GerarToken = nfse_v2-04.xsd",
                     "Leitor = TNFSeR_ISSJoinville204",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "NameSpacePadraoNoEnvelope = sim",
                     "PastaEsquemasPropria = sim",
                     "Provedor = TNFSeProviderISSJoinville204",
                     "ProvedorProprio = sim",
                     "QuebradeLinha = \\n",
                     "Recepcionar = nfse_v2-04.xsd",
                     "RecepcionarSincrono = nfse_v2-04.xsd",
                     "RemoverPrefixosDesnecessarios",
                     "Rps = sim",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "Servicos.SubstituirNfse = não",
                     "SoResposta = sim",
                     "SubstituirNFSe = nfse_v2-04.xsd",
                     "TagRetorno = ",
                     "Teste = nfse_v2-04.xsd",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     // The signed batch itself as the body, in the test environment's namespaces; the provider named in it.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns=\"http://nfemwshomologacao.joinville.sc.gov.br/\"><soapenv:Header/><soapenv:Body>"
                 "<EnviarLoteRpsEnvio xmlns=\"http://nfemwshomologacao.joinville.sc.gov.br\"><LoteRps",
                 "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>",
                 "<Aliquota>5.00</Aliquota>", "<ItemListaServico>1.05</ItemListaServico>", "<TomadorServico>"},
     .assinaturas = 2,
     .semCodigoPais = true,
     .embrulho = RespostaISSJoinville,
     .esquemaProprio = "http://nfemwshomologacao.joinville.sc.gov.br",
     .acaoPropria = AcaoISSJoinville,
     .modo = meLoteAssincrono,
     .variante = "issjoinville"},
    {.nome = "Link3",
     .municipio = 9100046,
     .unidade = &kLink3200,
     .url = "https://link3.teste/ws-homologacao",
     .diferencas = {
"Cancelar = tns:cancelarNfse | cancelarNfse | outputXML/CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceLink3200",
                     "ConsultarLote = tns:consultarLoteRps | consultarLoteRps | outputXML/ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = tns:consultarNfsePorFaixa | consultarNfsePorFaixa | outputXML/ConsultarNfsePorFaixaResposta",
                     "ConsultarNFSePorRps = tns:consultarNfsePorRps | consultarNfsePorRps | outputXML/ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = tns:consultarNfseServicoPrestado | consultarNfseServicoPrestado | outputXML/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = tns:consultarNfseServicoTomado | consultarNfseServicoTomado | outputXML/ConsultarNfseServicoTomadoResposta",
                     "Escritor = TNFSeW_Link3200",
                     "Forma = MensagemEscapada ",
                     "GerarNFSe = tns:gerarNfse | gerarNfse | outputXML/GerarNfseResposta",
                     "Leitor = TNFSeR_Link3200",
                     "LoteRps = sim",
                     "NameSpace = http://ws.link3.com.br/nfse",
                     "Provedor = TNFSeProviderLink3200",
                     "Recepcionar = tns:recepcionarLoteRps | recepcionarLoteRps | outputXML/EnviarLoteRpsResposta",
                     "RecepcionarSincrono = tns:recepcionarLoteRpsSincrono | recepcionarLoteRpsSincrono | outputXML/EnviarLoteRpsSincronoResposta",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = tns:substituirNfse | substituirNfse | outputXML/SubstituirNfseResposta",
                     "TagRetorno = return"},
     // The escaped batch directly in the operation element, no header nor inner element.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:tns=\"http://ws.link3.com.br/nfse\"><soapenv:Header/><soapenv:Body>"
                 "<tns:recepcionarLoteRpsSincrono>&lt;EnviarLoteRpsSincronoEnvio",
                 "&lt;ValorIss&gt;50.00&lt;/ValorIss&gt;", "&lt;InfDeclaracaoPrestacaoServico&gt;"},
     .assinaturas = 2,
     .baseAcao = "",
     .embrulho = RespostaDoisNiveis,
     .acaoComMinuscula = true,
     .mensagem = MensagemLink3,
     .rpsAssinadoInteiro = true},
    {.nome = "Mitra",
     .municipio = 9100047,
     .unidade = &kMitra200,
     .url = "https://mitra.teste/ws-homologacao",
     .diferencas = {
"AbrirSessao = rps_importacao_manual.xsd",
                     "Cancelar = ns2:CancelarNfseRequest | (sem SOAPAction) | outputXML/CancelarNfseResposta",
                     "CancelarNFSe = rps_importacao_manual.xsd",
                     "Cliente = TNFSeXWebserviceMitra200",
                     "ConsultarDFe = rps_importacao_manual.xsd",
                     "ConsultarEvento = rps_importacao_manual.xsd",
                     "ConsultarLinkNFSe = rps_importacao_manual.xsd",
                     "ConsultarLote = ns2:ConsultarLoteRpsRequest | (sem SOAPAction) | outputXML/ConsultarLoteRpsResposta",
                     "ConsultarLote = rps_importacao_manual.xsd",
                     "ConsultarNFSe = rps_importacao_manual.xsd",
                     "ConsultarNFSePorChave = rps_importacao_manual.xsd",
                     "ConsultarNFSePorFaixa = ns2:ConsultarNfsePorFaixaRequest | (sem SOAPAction) | outputXML/ConsultarNfsePorFaixaResposta",
                     "ConsultarNFSePorFaixa = rps_importacao_manual.xsd",
                     "ConsultarNFSePorRps = ns2:ConsultarNfsePorRpsRequest | (sem SOAPAction) | outputXML/ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = rps_importacao_manual.xsd",
                     "ConsultarNFSeServicoPrestado = ns2:ConsultarNfseServicoPrestadoRequest | (sem SOAPAction) | outputXML/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoPrestado = rps_importacao_manual.xsd",
                     "ConsultarNFSeServicoTomado = ns2:ConsultarNfseServicoTomadoRequest | (sem SOAPAction) | outputXML/ConsultarNfseServicoTomadoResposta",
                     "ConsultarNFSeServicoTomado = rps_importacao_manual.xsd",
                     "ConsultarParam = rps_importacao_manual.xsd",
                     "ConsultarSeqRps = rps_importacao_manual.xsd",
                     "ConsultarSituacao = rps_importacao_manual.xsd",
                     "EnviarEvento = rps_importacao_manual.xsd",
                     "Escritor = TNFSeW_Mitra200",
                     "FecharSessao = rps_importacao_manual.xsd",
                     "GerarNFSe = ns2:GerarNfseRequest | (sem SOAPAction) | outputXML/GerarNfseResposta",
                     "GerarNFSe = rps_importacao_manual.xsd",
                     "GerarToken = rps_importacao_manual.xsd",
                     "Leitor = TNFSeR_Mitra200",
                     "Provedor = TNFSeProviderMitra200",
                     "Recepcionar = ns2:RecepcionarLoteRpsRequest | (sem SOAPAction) | outputXML/EnviarLoteRpsResposta",
                     "Recepcionar = rps_importacao_manual.xsd",
                     "RecepcionarSincrono = ns2:RecepcionarLoteRpsSincronoRequest | (sem SOAPAction) | outputXML/EnviarLoteRpsSincronoResposta",
                     "RecepcionarSincrono = rps_importacao_manual.xsd",
                     "SubstituirNFSe = ns2:SubstituirNfseRequest | (sem SOAPAction) | outputXML/SubstituirNfseResposta",
                     "SubstituirNFSe = rps_importacao_manual.xsd",
                     "TagRetorno = return",
                     "Teste = rps_importacao_manual.xsd",
                     "UseCertificateHTTP = não"},
     // The plain pair in ns2 request elements, the header in Mitra's namespace too; no SOAPAction.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:ns2=\"http://www.mitra.com.br/nfse\"><soapenv:Header/><soapenv:Body>"
                 "<ns2:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.00\" "
                 "xmlns=\"http://www.mitra.com.br/nfse\"&gt;",
                 "&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://www.mitra.com.br/nfse\"&gt;"},
     .semSoapAction = true,
     .embrulho = RespostaDoisNiveis,
     .esquemaProprio = "http://www.mitra.com.br/nfse",
     .variante = "mitra"},
    {.nome = "MegaSoft",
     .municipio = 9100048,
     .unidade = &kMegaSoft200,
     .url = "https://megasoft.teste/ws-homologacao",
     .diferencas = {
"AbrirSessao = ***",
                     "CancelarNFSe = ***",
                     "Cliente = TNFSeXWebserviceMegaSoft200",
                     "ConsultarDFe = ***",
                     "ConsultarEvento = ***",
                     "ConsultarLinkNFSe = ***",
                     "ConsultarLote = ***",
                     "ConsultarNFSe = ***",
                     "ConsultarNFSePorChave = ***",
                     "ConsultarNFSePorFaixa = ***",
                     "ConsultarNFSePorRps = ws:ConsultarNfsePorRpsRequest | http://ws.megasoftarrecadanet.com.br/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = nfse_v01.xsd",
                     "ConsultarNFSeServicoPrestado = ***",
                     "ConsultarNFSeServicoTomado = ***",
                     "ConsultarParam = ***",
                     "ConsultarSeqRps = ***",
                     "ConsultarSituacao = ***",
                     "DecodificarEntidades",
                     "EnviarEvento = ***",
                     "Escritor = TNFSeW_MegaSoft200",
                     "EscritorProprio = sim",
                     "FecharSessao = ***",
                     "GerarNFSe = nfse_v01.xsd",
                     "GerarNFSe = ws:GerarNfseRequest | http://ws.megasoftarrecadanet.com.br/GerarNfse | GerarNfseResposta",
                     "GerarToken = ***",
                     "Leitor = TNFSeR_MegaSoft200",
                     "ModoEnvio = 3",
                     "NameSpace = http://ws.megasoftarrecadanet.com.br",
                     "Provedor = TNFSeProviderMegaSoft200",
                     "ProvedorProprio = sim",
                     "Recepcionar = ***",
                     "RecepcionarSincrono = ***",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RpsGerarNFSe = sim",
                     "Servicos.CancelarNfse = não",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarLote = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.SubstituirNfse = não",
                     "SubstituirNFSe = ***",
                     "Teste = ***",
                     "VersaoAtrib = 1.00",
                     "VersaoDados = 1.00"},
     // Version 1.00 in the header and the message; the RPS's number alone, no status, the description behind
     // the service's municipality.
     .trechos = {"<ws:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho versao=\"1.00\" "
                 "xmlns=\"http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd\"&gt;&lt;versaoDados&gt;1.00",
                 "&lt;IdentificacaoRps&gt;&lt;Numero&gt;15&lt;/Numero&gt;&lt;/IdentificacaoRps&gt;&lt;DataEmissao&gt;"
                 "2026-01-05T10:30:00&lt;/DataEmissao&gt;&lt;/Rps&gt;",
                 "&lt;CodigoMunicipio&gt;3163201&lt;/CodigoMunicipio&gt;&lt;Discriminacao&gt;"},
     .assinaturas = 1,
     .semCodigoPais = true,
     .baseAcao = "http://ws.megasoftarrecadanet.com.br/",
     .respostaSincrona = "GerarNfseResposta",
     .esquemaProprio = "http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd",
     .modo = meUnitario,
     .variante = "megasoft",
     .semCancelamento = true},
    {.nome = "Tributus",
     .municipio = 9100049,
     .unidade = &kTributus204,
     .url = "https://tributus.teste/ws-homologacao?tokenAuth=chave-autoriz",
     .diferencas = {
                     "Cancelar = api:CancelarNfseRequest | http://www.tributus.com.br/api/CancelarNfse | CancelarNfseResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceTributus204",
                     "ConsultarLote = api:ConsultarLoteRpsRequest | http://www.tributus.com.br/api/ConsultarLoteRps | ConsultarLoteRpsResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "ConsultarNFSePorFaixa = api:ConsultarNfsePorFaixaRequest | http://www.tributus.com.br/api/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "ConsultarNFSePorRps = api:ConsultarNfsePorRpsRequest | http://www.tributus.com.br/api/ConsultarNfsePorRps | ConsultarNfseRpsResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "ConsultarNFSeServicoPrestado = api:ConsultarNfseServicoPrestadoRequest | http://www.tributus.com.br/api/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "ConsultarNFSeServicoTomado = api:ConsultarNfseServicoTomadoRequest | http://www.tributus.com.br/api/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Tributus204",
                     "Forma = ParEmCData",
                     "GerarNFSe = api:GerarNfseRequest | http://www.tributus.com.br/api/GerarNfse | GerarNfseResposta",
                     "GerarPrestadorLoteRps = sim",
                     "Identificador = id",
                     "Leitor = TNFSeR_Tributus204",
                     "LoteRps = sim",
                     "NameSpace = http://www.tributus.com.br/api/",
                     "Provedor = TNFSeProviderTributus204",
                     "ProvedorProprio = sim",
                     "Recepcionar = api:RecepcionarLoteRpsRequest | http://www.tributus.com.br/api/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = api:RecepcionarLoteRpsSincronoRequest | http://www.tributus.com.br/api/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = api:SubstituirNfseRequest | http://www.tributus.com.br/api/SubstituirNfse | SubstituirNfseResposta | envelope xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     // The pair in CDATA under api elements; lower-case identifiers, the taker as TomadorServico.
     .trechos = {"<api:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg><![CDATA[<cabecalho versao=\"2.04\"",
                 "xmlns:api=\"http://www.tributus.com.br/api/\"", "<Rps id=\"", "<TomadorServico>",
                 "<Aliquota>5.00</Aliquota>"},
     .assinaturas = 2,
     .semCodigoPais = true,
     .baseAcao = "http://www.tributus.com.br/api/",
     .comoAbrasf = IdComoAbrasf},
    {.nome = "Tiplan203",
     .municipio = 9100140,
     .unidade = &kTiplan203,
     .url = "https://tiplan.teste/ws-homologacao",
     .diferencas = {"CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceTiplan203",
                     "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Tiplan203",
                     "EscritorProprio = sim",
                     "Leitor = TNFSeR_Tiplan203",
                     "LoteRps = sim",
                     "NameSpace = http://nfse.abrasf.org.br/",
                     "NumMaxRpsGerar = 3",
                     "Provedor = TNFSeProviderTiplan203",
                     "QuebradeLinha = \\s\\n",
                     "RemoverCaracteresDesnecessarios",
                     "RpsGerarNFSe = sim",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     // The pair escaped under the operation's Request element; the batch signed, its RPS not.
     .trechos = {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.03\""},
     .assinaturas = 1,
     .soLoteAssinado = true},
    {.nome = "Betha202",
     .municipio = 9100141,
     .unidade = &kBetha202,
     .url = "https://betha.teste/ws-homologacao",
     .diferencas = ComEsquema({"Cancelar = tns:CancelarNfse | CancelarNfseEnvio | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceBetha202",
                     "ConsultarLote = tns:ConsultarLoteRps | ConsultarLoteRpsEnvio | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = tns:ConsultarNfseFaixa | ConsultarNfseFaixaEnvio | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = tns:ConsultarNfsePorRps | ConsultarNfseRpsEnvio | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = tns:ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoEnvio | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = tns:ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoEnvio | ConsultarNfseServicoTomadoResposta",
                     "Escritor = TNFSeW_Betha202",
                     "EscritorProprio = sim",
                     "FiltroProprio",
                     "GerarNFSe = tns:GerarNfse | GerarNfseEnvio | GerarNfseResposta",
                     "Leitor = TNFSeR_Betha202",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderBetha202",
                     "ProvedorProprio = sim",
                     "Recepcionar = tns:RecepcionarLoteRps | RecepcionarLoteRpsEnvio | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = tns:RecepcionarLoteRpsSincrono | RecepcionarLoteRpsSincronoEnvio | EnviarLoteRpsSincronoResposta",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = tns:SubstituirNfse | SubstituirNfseEnvio | SubstituirNfseResposta",
                     "TagRetorno = return",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"}, "nfse_v202.xsd"),
     // The pair under tns operation elements; the batch Id "lote" and its number, the declaration's "rps".
     .trechos = {"<tns:RecepcionarLoteRpsSincrono><nfseCabecMsg>&lt;cabecalho versao=\"2.02\"",
                 "&lt;LoteRps Id=\"lote7\"", "&lt;InfDeclaracaoPrestacaoServico Id=\"rps15\""},
     .assinaturas = 2,
     .tagRetorno = "return",
     .comoAbrasf = LoteBethaComoAbrasf,
     .esquemaProprio = kNameSpaceBetha202,
     .acaoPropria = AcaoBetha},
    {.nome = "DSF200",
     .municipio = 9100150,
     .unidade = &kDSF200,
     .url = "https://dsf.teste/ws-homologacao",
     .diferencas = SemNameSpace({"Cancelar = nfse:CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceDSF200",
                     "ConsultarLote = nfse:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfseFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "EscaparEComercial",
                     "Escritor = TNFSeW_DSF200",
                     "Forma = Marcacao",
                     "GerarNFSe = nfse:GerarNfse | (sem SOAPAction) | GerarNfseResposta",
                     "Leitor = TNFSeR_DSF200",
                     "LoteRps = sim",
                     "NameSpaceSoNoEsquema = sim",
                     "Provedor = TNFSeProviderDSF200",
                     "QuebradeLinha = &#xD;&#xA;",
                     "Recepcionar = nfse:RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                     "Rps = sim",
                     "SoResposta = sim",
                     "SubstituirNFSe = nfse:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                     "TagRetorno = "}),
     // The message as markup inside the operation, without any namespace; the rate with two decimals.
     .trechos = {"<soapenv:Body><nfse:RecepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio><LoteRps",
                 "<Aliquota>5.00</Aliquota>"},
     .assinaturas = 2,
     .semSoapAction = true,
     .embrulho = RespostaISSNet204,
     .comoAbrasf = ComNameSpaceAbrasfNaRaiz,
     .mensagem = MensagemNaOperacao,
     .cancelamentoSemAssinatura = true},
    {.nome = "DSF203",
     .municipio = 9100151,
     .unidade = &kDSF203,
     .url = "https://dsf.teste/v203-homologacao",
     .diferencas = SemNameSpace({"Cancelar = nfse:CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceDSF200",
                     "ConsultarLote = nfse:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfseFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "EscaparEComercial",
                     "Escritor = TNFSeW_DSF200",
                     "Forma = Marcacao",
                     "GerarNFSe = nfse:GerarNfse | (sem SOAPAction) | GerarNfseResposta",
                     "Leitor = TNFSeR_DSF200",
                     "LoteRps = sim",
                     "NameSpaceSoNoEsquema = sim",
                     "Provedor = TNFSeProviderDSF203",
                     "QuebradeLinha = &#xD;&#xA;",
                     "Recepcionar = nfse:RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                     "Rps = sim",
                     "SoResposta = sim",
                     "SubstituirNFSe = nfse:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                     "TagRetorno = ",
                     "CancelarNFSe = sim",
                     "ConsultarLote = sim",
                     "ConsultarNFSePorFaixa = sim",
                     "ConsultarNFSeRps = sim",
                     "ConsultarNFSeServicoPrestado = sim",
                     "ConsultarNFSeServicoTomado = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"}),
     .trechos = {"<soapenv:Body><nfse:RecepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio><LoteRps",
                 "<LoteRps Id=\"Lote_7\" versao=\"2.03\">"},
     .assinaturas = 2,
     .semSoapAction = true,
     .embrulho = RespostaISSNet204,
     .comoAbrasf = ComNameSpaceAbrasfNaRaiz,
     .mensagem = MensagemNaOperacao},
    {.nome = "Abaco204",
     .municipio = 9100152,
     .unidade = &kAbaco204,
     .url = "https://abaco.teste/ws-homologacao",
     .diferencas = {"CabecalhoDoPar = Nfsecabecmsg",
                     "Cancelar = e:A24_CancelarNfse.Execute | http://www.e-nfs.com.braction/AA24_CANCELARNFSE.Execute | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceAbaco204",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLote = e:A24_ConsultarLoteRps.Execute | http://www.e-nfs.com.braction/AA24_CONSULTARLOTERPS.Execute | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = e:A24_ConsultarNfsePorFaixa.Execute | http://www.e-nfs.com.braction/AA24_CONSULTARNFSEPORFAIXA.Execute | ConsultarNfsePorFaixaResposta",
                     "ConsultarNFSePorRps = e:A24_ConsultarNfsePorRps.Execute | http://www.e-nfs.com.braction/AA24_CONSULTARNFSEPORRPS.Execute | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = e:A24_ConsultarNfseServicoPrestado.Execute | http://www.e-nfs.com.braction/AA24_CONSULTARNFSESERVICOPRESTADO.Execute | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = e:A24_ConsultarNfseServicoTomado.Execute | http://www.e-nfs.com.braction/AA24_CONSULTARNFSESERVICOTOMADO.Execute | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"201001\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                     "DadosDoPar = Nfsedadosmsg",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Abaco204",
                     "GerarPrestadorLoteRps = sim",
                     "Leitor = TNFSeR_Abaco204",
                     "ModoEnvio = 1",
                     "NameSpace = http://www.e-nfs.com.br",
                     "PrefixoPar = e:",
                     "Provedor = TNFSeProviderAbaco204",
                     "Recepcionar = e:A24_RecepcionarLoteRPS.Execute | http://www.e-nfs.com.braction/AA24_RECEPCIONARLOTERPS.Execute | EnviarLoteRpsResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "SubstituirNFSe = e:A24_SubstituirNfse.Execute | http://www.e-nfs.com.braction/AA24_SUBSTITUIRNFSE.Execute | SubstituirNfseResposta",
                     "TagRetorno = Outputxml",
                     "VersaoAtrib = 201001",
                     "VersaoDados = 2.04"},
     // The pair under the A24 ".Execute" element; the header's version the system's; the provider in the
     // batch, the taker as TomadorServico.
     .trechos = {"<e:A24_RecepcionarLoteRPS.Execute><e:Nfsecabecmsg>&lt;cabecalho versao=\"201001\"",
                 "&lt;versaoDados&gt;2.04&lt;/versaoDados&gt;", "&lt;TomadorServico&gt;"},
     .assinaturas = 1,
     .semCodigoPais = true,
     .tagRetorno = "Outputxml",
     .acaoPropria = AcaoAbaco204,
     .modo = meLoteAssincrono,
     .mensagem = MensagemAbaco204},
    {.nome = "DBSeller204",
     .municipio = 9100153,
     .unidade = &kDBSeller204,
     .url = "https://dbseller.teste/ws-homologacao",
     .diferencas = {"AtribVerLote = ",
                     "Cancelar = e:CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceDBSeller204",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLote = e:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = e:ConsultarNfsePorFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = e:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = e:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = e:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_DBSeller204",
                     "Forma = MensagemEscapada xml",
                     "GerarNFSe = e:GerarNfse | (sem SOAPAction) | GerarNfseResposta",
                     "GerarPrestadorLoteRps = sim",
                     "Identificador = ",
                     "Leitor = TNFSeR_DBSeller204",
                     "LoteRps = sim",
                     "NameSpace = http://dbseller.teste/webservice/homologacao",
                     "Provedor = TNFSeProviderDBSeller204",
                     "ProvedorProprio = sim",
                     "Recepcionar = e:RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = e:RecepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "RemoverPrefixosDesnecessarios",
                     "SubstituirNFSe = e:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                     "TagRetorno = return",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     // The message alone escaped in xml, the registry's namespace for e; no identifiers, the batch signed.
     .trechos = {"xmlns:e=\"http://dbseller.teste/webservice/homologacao\"",
                 "<e:RecepcionarLoteRpsSincrono><xml>&lt;EnviarLoteRpsSincronoEnvio", "&lt;LoteRps&gt;",
                 "&lt;TomadorServico&gt;"},
     .assinaturas = 1,
     .semCodigoPais = true,
     .aliquotaZero = Caso::Sempre,
     .tagRetorno = "return",
     .semSoapAction = true,
     .comoAbrasf = LoteDBSellerComoAbrasf,
     .soLoteAssinado = true,
     .esquemaProprio = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd",
     .cancelamentoSemAssinatura = true},
    {.nome = "SilTecnologia203",
     .municipio = 9100160,
     .unidade = &kSilTecnologia203,
     .url = "https://siltecnologia.teste/ws-homologacao",
     .diferencas = {"Cancelar = nfse:cancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSilTecnologia203",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLote = nfse:consultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                     "ConsultarLote = sim",
                     "ConsultarNFSePorFaixa = nfse:consultarNfsePorFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorFaixa = sim",
                     "ConsultarNFSePorRps = nfse:consultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = sim",
                     "ConsultarNFSeServicoPrestado = nfse:consultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseResposta",
                     "ConsultarNFSeServicoPrestado = sim",
                     "ConsultarNFSeServicoTomado = nfse:consultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseResposta",
                     "ConsultarNFSeServicoTomado = sim",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SilTecnologia203",
                     "Forma = XmlEmCData xml",
                     "GerarNFSe = nfse:gerarNfse | (sem SOAPAction) | GerarNfseResposta",
                     "IncluirURI = não",
                     "Leitor = TNFSeR_SilTecnologia203",
                     "LoteRps = sim",
                     "NameSpace = http://nfse.abrasf.org.br",
                     "Provedor = TNFSeProviderSilTecnologia203",
                     "ProvedorProprio = sim",
                     "Recepcionar = nfse:recepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:recepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = nfse:substituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                     "TagRetorno = return",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     // The message alone in CDATA, unescaped, under a lower-case operation; no header, no SOAPAction.
     .trechos = {"<soapenv:Header/><soapenv:Body><nfse:recepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio"},
     .assinaturas = 1,
     .aliquotaZero = Caso::Sempre,
     .tagRetorno = "return",
     .semSoapAction = true,
     .soLoteAssinado = true},
    {.nome = "SimplISS203",
     .municipio = 9100161,
     .unidade = &kSimplISS203,
     .url = "https://simpliss.teste/ws-homologacao",
     .diferencas = {"Cancelar = nfse:CancelarNfseRequest | http://nfse.abrasf.org.br/INfseService/CancelarNfse | CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceSimplISS203",
                     "ConsultarLote = nfse:ConsultarLoteRpsRequest | http://nfse.abrasf.org.br/INfseService/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfseFaixaRequest | http://nfse.abrasf.org.br/INfseService/ConsultarNfseFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfseRpsRequest | http://nfse.abrasf.org.br/INfseService/ConsultarNfseRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | http://nfse.abrasf.org.br/INfseService/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | http://nfse.abrasf.org.br/INfseService/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SimplISS203",
                     "GerarNFSe = nfse:GerarNfseRequest | http://nfse.abrasf.org.br/INfseService/GerarNfse | GerarNfseResposta",
                     "GerarNSLoteRps = sim",
                     "Leitor = TNFSeR_SimplISS203",
                     "LeitorProprio = sim",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "Provedor = TNFSeProviderSimplISS203",
                     "ProvedorProprio = sim",
                     "Recepcionar = nfse:RecepcionarLoteRpsRequest | http://nfse.abrasf.org.br/INfseService/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RemoverPrefixosDesnecessarios",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "Servicos.EnviarLoteSincrono = não",
                     "SubstituirNFSe = nfse:SubstituirNfseRequest | http://nfse.abrasf.org.br/INfseService/SubstituirNfse | SubstituirNfseResposta",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     // The RPS enters the batch with its root as signed; the federal values written though zero.
     .trechos = {"<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.03\"",
                 "&lt;ListaRps&gt;&lt;Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
                 "&lt;ValorPis&gt;0.00&lt;/ValorPis&gt;"},
     .assinaturas = 2,
     .aliquotaZero = Caso::Sempre,
     .acaoPropria = AcaoSimplISS203,
     .modo = meLoteAssincrono,
     .cancelamentoSemAssinatura = true},
    {.nome = "WebISS202",
     .municipio = 9100163,
     .unidade = &kWebISS202,
     .url = "https://webiss.teste/ws-homologacao",
     .diferencas = {"CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceWebISS202",
                     "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "Escritor = TNFSeW_WebISS202",
                     "EscritorProprio = sim",
                     "FiltroProprio",
                     "Leitor = TNFSeR_WebISS202",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderWebISS202",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = sim",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     // The plain pair; the item as digits alone.
     .trechos = {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.02\"",
                 "&lt;ItemListaServico&gt;0105&lt;/ItemListaServico&gt;"},
     .assinaturas = 2,
     .aliquotaZero = Caso::DoSimples},
    {.nome = "PublicSoft",
     .municipio = 9100170,
     .unidade = &kPublicSoft203,
     .url = "https://publicsoft.teste/ws-homologacao",
     .diferencas = {
                     "Cancelar = urn:CancelarNfseEnvio | urn:index.CancelarNfseEnvio#CancelarNfseEnvio | CancelarNfseResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.CancelarNfseEnvio\"",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebservicePublicSoft203",
                     "ConsultarLote = urn:ConsultarLoteRpsEnvio | urn:index.ConsultarLoteRpsEnvio#ConsultarLoteRpsEnvio | ConsultarLoteRpsResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.ConsultarLoteRpsEnvio\"",
                     "ConsultarNFSePorRps = urn:ConsultarNfseRpsEnvio | urn:index.ConsultarNfseRpsEnvio#ConsultarNfseRpsEnvio | ConsultarNfseRpsResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.ConsultarNfseRpsEnvio\"",
                     "ConsultarNFSeServicoPrestado = urn:ConsultarNfseServicoPrestadoEnvio | urn:index.ConsultarNfseServicoPrestadoEnvio#ConsultarNfseServicoPrestadoEnvio | ConsultarNfseServicoPrestadoResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.ConsultarNfseServicoPrestadoEnvio\"",
                     "ConsultarNFSeServicoTomado = urn:ConsultarNfseServicoTomadoEnvio | urn:index.ConsultarNfseServicoTomadoEnvio#ConsultarNfseServicoTomadoEnvio | ConsultarNfseServicoTomadoResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.ConsultarNfseServicoTomadoEnvio\"",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_PublicSoft203",
                     "Forma = RpcCodificado",
                     "GerarNFSe = urn:GerarNfseEnvio | urn:index.GerarNfseEnvio#GerarNfseEnvio | EnviarLoteRpsResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.GerarNfseEnvio\"",
                     "GerarToken = urn:GerarToken | urn:index.GerarToken#GerarToken | EnviarLoteRpsResposta | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.GerarToken\"",
                     "Leitor = TNFSeR_PublicSoft203",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderPublicSoft203",
                     "ProvedorProprio = sim",
                     "Recepcionar = urn:EnviarLoteRpsEnvio | urn:index.EnviarLoteRpsEnvio#EnviarLoteRpsEnvio | EnviarLoteRpsResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.EnviarLoteRpsEnvio\" | em CDATA",
                     "RecepcionarSincrono = urn:EnviarLoteRpsSincronoEnvio | urn:index.EnviarLoteRpsSincronoEnvio#EnviarLoteRpsSincronoEnvio | EnviarLoteRpsResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.EnviarLoteRpsSincronoEnvio\"",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RemoverPrefixosDesnecessarios",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "Servicos.GerarToken = sim",
                     "SubstituirNFSe = sim",
                     "SubstituirNFSe = urn:SubstituirNfseEnvio | urn:index.SubstituirNfseEnvio#SubstituirNfseEnvio | SubstituirNfseResposta | xml | envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.SubstituirNfseEnvio\"",
                     "TagRetorno = return",
                     "TextoComoMensagem = sim"},
     // The RPC-encoded operation in its own namespace, the message escaped in xml, the token header.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xmlns:urn=\"urn:index.EnviarLoteRpsSincronoEnvio\"><soapenv:Header><producao "
                 "xsi:type=\"xsd:boolean\">false</producao><token xsi:type=\"xsd:string\"></token><codigoCidade "
                 "xsi:type=\"xsd:string\">s&lt;nh&amp;a</codigoCidade></soapenv:Header><soapenv:Body>"
                 "<urn:EnviarLoteRpsSincronoEnvio soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                 "<xml>&lt;EnviarLoteRpsSincronoEnvio"},
     .assinaturas = 2,
     .tagRetorno = "return",
     .respostaSincrona = "EnviarLoteRpsResposta",
     .acaoPropria = AcaoPublicSoft},
    {.nome = "Pronim202",
     .municipio = 9100154,
     .unidade = &kPronim202,
     .url = "https://pronim.teste/ws-homologacao",
     .diferencas = SemNameSpace({"Cancelar = tem:CancelarNfse | http://tempuri.org/INFSEGeracao/CancelarNfse | CancelarNfseResult/CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebservicePronim202",
                     "ConsultarLote = tem:ConsultarLoteRps | http://tempuri.org/INFSEConsultas/ConsultarLoteRps | ConsultarLoteRpsResult/ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = tem:ConsultarNfsePorFaixa | http://tempuri.org/INFSEConsultas/ConsultarNfsePorFaixa | ConsultarNfseResult/ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = tem:ConsultarNfsePorRps | http://tempuri.org/INFSEConsultas/ConsultarNfsePorRps | ConsultarNfsePorRpsResult/ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = tem:ConsultarNfseServicoPrestado | http://tempuri.org/INFSEConsultas/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResult/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = tem:ConsultarNfseServicoTomado | http://tempuri.org/INFSEConsultas/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResult/ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <tem:cabecalho versao=\"202\"><tem:versaoDados>2.02</tem:versaoDados></tem:cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Pronim202",
                     "EscritorProprio = sim",
                     "Forma = XmlEmCData tem:xmlEnvio",
                     "GerarNFSe = tem:GerarNfse | http://tempuri.org/INFSEGeracao/GerarNfse | GerarNfseResponseResult/GerarNfseResposta",
                     "Leitor = TNFSeR_Pronim202",
                     "LoteRps = sim",
                     "NameSpace = http://tempuri.org/",
                     "NameSpaceSoNoEsquema = sim",
                     "Provedor = TNFSeProviderPronim202",
                     "Recepcionar = tem:RecepcionarLoteRps | http://tempuri.org/INFSEGeracao/RecepcionarLoteRps | RecepcionarLoteRpsResult/EnviarLoteRpsResposta",
                     "RecepcionarSincrono = tem:EnviarLoteRpsSincrono | http://tempuri.org/INFSEGeracao/EnviarLoteRpsSincrono | EnviarLoteRpsSincronoResult/EnviarLoteRpsSincronoResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = tem:SubstituirNfse | http://tempuri.org/INFSEGeracao/SubstituirNfse | SubstituirNfseResult/SubstituirNfseResposta",
                     "TagRetorno = ",
                     "VersaoAtrib = 202",
                     "VersaoDados = 2.02"}),
     // The header in the SOAP header, the message in CDATA in tem:xmlEnvio; whole values without decimals.
     .trechos = {"<soapenv:Header><tem:cabecalho versao=\"202\"><tem:versaoDados>2.02</tem:versaoDados></tem:cabecalho>"
                 "</soapenv:Header><soapenv:Body><tem:EnviarLoteRpsSincrono><tem:xmlEnvio><![CDATA[<EnviarLoteRpsSincronoEnvio>",
                 "<ValorServicos>1000</ValorServicos>"},
     .assinaturas = 1,
     .semCodigoPais = false,
     .aliquotaZero = Caso::DoSimples,
     .tagRetorno = "",
     .embrulho = RespostaPronim,
     .comoAbrasf = ComNameSpaceAbrasfNaRaiz,
     .soLoteAssinado = true,
     .acaoPropria = AcaoPronim},
    {.nome = "Pronim203",
     .municipio = 9100155,
     .unidade = &kPronim203,
     .url = "https://pronim.teste/v203-homologacao",
     .diferencas = SemNameSpace({"Cancelar = tem:CancelarNfse | http://tempuri.org/INFSEGeracao/CancelarNfse | CancelarNfseResult/CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebservicePronim202",
                     "ConsultarLote = tem:ConsultarLoteRps | http://tempuri.org/INFSEConsultas/ConsultarLoteRps | ConsultarLoteRpsResult/ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = tem:ConsultarNfsePorFaixa | http://tempuri.org/INFSEConsultas/ConsultarNfsePorFaixa | ConsultarNfseResult/ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = tem:ConsultarNfsePorRps | http://tempuri.org/INFSEConsultas/ConsultarNfsePorRps | ConsultarNfsePorRpsResult/ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = tem:ConsultarNfseServicoPrestado | http://tempuri.org/INFSEConsultas/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResult/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = tem:ConsultarNfseServicoTomado | http://tempuri.org/INFSEConsultas/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResult/ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <tem:cabecalho versao=\"203\"><tem:versaoDados>2.03</tem:versaoDados></tem:cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Pronim202",
                     "EscritorProprio = sim",
                     "Forma = XmlEmCData tem:xmlEnvio",
                     "GerarNFSe = tem:GerarNfse | http://tempuri.org/INFSEGeracao/GerarNfse | GerarNfseResponseResult/GerarNfseResposta",
                     "Leitor = TNFSeR_Pronim202",
                     "LoteRps = sim",
                     "NameSpace = http://tempuri.org/",
                     "NameSpaceSoNoEsquema = sim",
                     "Provedor = TNFSeProviderPronim203",
                     "Recepcionar = tem:RecepcionarLoteRps | http://tempuri.org/INFSEGeracao/RecepcionarLoteRps | RecepcionarLoteRpsResult/EnviarLoteRpsResposta",
                     "RecepcionarSincrono = tem:EnviarLoteRpsSincrono | http://tempuri.org/INFSEGeracao/EnviarLoteRpsSincrono | EnviarLoteRpsSincronoResult/EnviarLoteRpsSincronoResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = tem:SubstituirNfse | http://tempuri.org/INFSEGeracao/SubstituirNfse | SubstituirNfseResult/SubstituirNfseResposta",
                     "TagRetorno = ",
                     "VersaoAtrib = 203",
                     "VersaoDados = 2.03"}),
     .trechos = {"<soapenv:Header><tem:cabecalho versao=\"203\"><tem:versaoDados>2.03</tem:versaoDados></tem:cabecalho>"
                 "</soapenv:Header><soapenv:Body><tem:EnviarLoteRpsSincrono><tem:xmlEnvio><![CDATA[<EnviarLoteRpsSincronoEnvio>"},
     .assinaturas = 1,
     .aliquotaZero = Caso::DoSimples,
     .tagRetorno = "",
     .embrulho = RespostaPronim,
     .comoAbrasf = ComNameSpaceAbrasfNaRaiz,
     .soLoteAssinado = true,
     .acaoPropria = AcaoPronim},
    {.nome = "Tecnos",
     .municipio = 9100171,
     .unidade = &kTecnos201,
     .url = "https://tecnos.teste/ws-homologacao",
     .diferencas = {
                     "AbrirSessao = ***",
                     "AcrescidoAntesDeAssinar = sim",
                     "Cancelar = mCancelamentoNFSe | http://tempuri.org/mCancelamentoNFSe | CancelarNfseResposta",
                     "CancelarNFSe = CancelarNfseEnvio.xsd",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceTecnos201",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarDFe = ***",
                     "ConsultarEvento = ***",
                     "ConsultarLinkNFSe = ***",
                     "ConsultarLote = ConsultarLoteRpsEnvio.xsd",
                     "ConsultarLote = mConsultaLoteRPS | http://tempuri.org/mConsultaLoteRPS | ConsultarLoteRpsResposta",
                     "ConsultarNFSe = ***",
                     "ConsultarNFSePorChave = ***",
                     "ConsultarNFSePorFaixa = ConsultarNfseFaixaEnvio.xsd",
                     "ConsultarNFSePorFaixa = mConsultaNFSePorFaixa | http://tempuri.org/mConsultaNFSePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = mConsultaNFSePorRPS | http://tempuri.org/mConsultaNFSePorRPS | ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = ConsultarNfseRpsEnvio.xsd",
                     "ConsultarNFSeServicoPrestado = ConsultarNfseServicoPrestadoEnvio.xsd",
                     "ConsultarNFSeServicoPrestado = mConsultaNFSeServicosPrestados | http://tempuri.org/mConsultaNFSeServicosPrestados | mConsultaNFSeServicoPrestadosResult/ConsultarNfseServicoPrestadosResposta",
                     "ConsultarNFSeServicoTomado = ***",
                     "ConsultarNFSeServicoTomado = mConsultaNFSeServicosTomadosIntermediados | http://tempuri.org/mConsultaNFSeServicosTomadosIntermediados | ConsultaNFSeServicosTomadosIntermediadosResposta",
                     "ConsultarParam = ***",
                     "ConsultarSeqRps = ***",
                     "ConsultarSituacao = ***",
                     "DadosCabecalho = <cabecalho versao=\"20.01\" xmlns=\"http://www.tecnos.com.br/nfse\"><versaoDados>20.01</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "EnviarEvento = ***",
                     "Escritor = TNFSeW_Tecnos201",
                     "EscritorProprio = sim",
                     "FecharSessao = ***",
                     "FiltroProprio",
                     "Forma = MensagemEscapada remessa",
                     "GerarNFSe = GeracaoNFSe.xsd",
                     "GerarToken = ***",
                     "Leitor = TNFSeR_Tecnos201",
                     "LoteRps = http://www.abrasf.org.br/nfse.xsd | tcDeclaracaoPrestacaoServico | InfDeclaracaoPrestacaoServico",
                     "MensagensProprias = sim",
                     "NameSpace = http://tempuri.org/",
                     "Provedor = TNFSeProviderTecnos201",
                     "ProvedorProprio = sim",
                     "Recepcionar = ***",
                     "Recepcionar = mRecepcaoLoteRPS | http://tempuri.org/mRecepcaoLoteRPS | RecepcaoLoteRPSResposta",
                     "RecepcionarSincrono = EnviarLoteRpsSincronoEnvio.xsd",
                     "RecepcionarSincrono = mEnvioLoteRPSSincronoComRetornoLista | http://tempuri.org/mEnvioLoteRPSSincronoComRetornoLista | EnviarLoteRpsSincronoComDadosResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "Servicos.EnviarUnitario = não",
                     "Servicos.SubstituirNfse = não",
                     "SubstituirNFSe = SubstituicaoNFSe.xsd",
                     "TagRetorno = ",
                     "Teste = ***",
                     "VersaoAtrib = 20.01",
                     "VersaoDados = 20.01",
                     "XmlRps = http://www.abrasf.org.br/nfse.xsd | tcDeclaracaoPrestacaoServico | InfDeclaracaoPrestacaoServico"},
     // The escaped message in remessa of a .NET operation; the batch's Id of the year, the declaration's of
     // the provider and the RPS number, the declaration and the service data each one level deeper.
     .trechos = {"<soapenv:Header/><soapenv:Body><mEnvioLoteRPSSincronoComRetornoLista xmlns=\"http://tempuri.org/\">"
                 "<remessa>&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"
                 "&lt;LoteRps Id=\"12025112223330001810000000000000007\" versao=\"20.01\"&gt;",
                 "&lt;Rps&gt;&lt;tcDeclaracaoPrestacaoServico&gt;&lt;InfDeclaracaoPrestacaoServico "
                 "xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"1112223330001810000000000000015\"&gt;",
                 "&lt;Servico&gt;&lt;tcDadosServico&gt;&lt;Valores&gt;"},
     .assinaturas = 1,
     .semCodigoPais = false,
     .aliquotaZero = Caso::Sempre,
     .baseAcao = "http://tempuri.org/",
     .datasComHora = true,
     .tagRetorno = "",
     .embrulho = RespostaTecnos,
     .comoAbrasf = LoteTecnosComoAbrasf,
     .acaoPropria = AcaoTecnos,
     .mensagem = MensagemTecnos,
     .paiDaAssinaturaRps = "tcDeclaracaoPrestacaoServico",
     .motivoCancelamento = "Emitida com erro"},
    {.nome = "SigCorp203",
     .municipio = 9100172,
     .unidade = &kSigCorp203,
     .url = "https://sigcorp.teste/ws-homologacao",
     .diferencas = {
                     "Cancelar = tem:CancelaNota | http://tempuri.org/CancelaNota | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSigCorp203",
                     "ConsultarLote = tem:ConsultarLoteRps | http://tempuri.org/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = tem:ConsultarNfsePorFaixa | http://tempuri.org/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = tem:ConsultarNfsePorRps | http://tempuri.org/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = tem:ConsultarNfseServicoPrestado | http://tempuri.org/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = tem:ConsultarNfseServicoTomado | http://tempuri.org/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SigCorp203",
                     "GerarNFSe = tem:GerarNfse | http://tempuri.org/GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_SigCorp203",
                     "LeitorProprio = sim",
                     "NameSpace = http://tempuri.org/",
                     "PrefixoPar = tem:",
                     "Provedor = TNFSeProviderSigCorp203",
                     "ProvedorProprio = sim",
                     "QuebradeLinha = |",
                     "Recepcionar = tem:RecepcionarLoteRps | http://tempuri.org/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = tem:RecepcionarLoteRpsSincrono | http://tempuri.org/RecepcionarLoteRpsSincrono | EnviarLoteRpsResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = tem:SubstituirNfse | http://tempuri.org/SubstituirNfse | SubstituirNfseResposta",
                     "TagRetorno = ",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     // The escaped pair in tem elements of a .NET service; the note's and the cancellation's dates month first.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:tem=\"http://tempuri.org/\"><soapenv:Header/><soapenv:Body><tem:RecepcionarLoteRpsSincrono>"
                 "<tem:nfseCabecMsg>&lt;cabecalho versao=\"2.03\"",
                 "&lt;ValorPis&gt;0.00&lt;/ValorPis&gt;", "&lt;DescontoCondicionado&gt;0.00&lt;/DescontoCondicionado&gt;"},
     .assinaturas = 1,
     .baseAcao = "http://tempuri.org/",
     .tagRetorno = "",
     .datas = Caso::MesPrimeiro,
     .respostaSincrona = "EnviarLoteRpsResposta",
     .embrulho = RespostaSigCorp203,
     .acaoPropria = AcaoSigCorp203},
    {.nome = "SigCorp204",
     .municipio = 9100173,
     .unidade = &kSigCorp204,
     .url = "https://sigcorp.teste/v204-homologacao",
     .diferencas = {
                     "Cancelar = ws:CancelarNfse | http://sigcorp.teste/homologacao/ws#CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSigCorp204",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLote = ws:ConsultarLoteRps | http://sigcorp.teste/homologacao/ws#ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = ws:ConsultarNfseFaixa | http://sigcorp.teste/homologacao/ws#ConsultarNfseFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = ws:ConsultarNfsePorRps | http://sigcorp.teste/homologacao/ws#ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = ws:ConsultarNfseServicoPrestado | http://sigcorp.teste/homologacao/ws#ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = ws:ConsultarNfseServicoTomado | http://sigcorp.teste/homologacao/ws#ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SigCorp204",
                     "Forma = XmlEmCData",
                     "GerarNFSe = ws:GerarNfse | http://sigcorp.teste/homologacao/ws#GerarNfse | GerarNfseResposta",
                     "GerarPrestadorLoteRps = sim",
                     "Leitor = TNFSeR_SigCorp204",
                     "LoteRps = sim",
                     "NameSpace = http://sigcorp.teste/homologacao/ws",
                     "Provedor = TNFSeProviderSigCorp204",
                     "QuebradeLinha = |",
                     "Recepcionar = ws:RecepcionarLoteRps | http://sigcorp.teste/homologacao/ws#RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = ws:RecepcionarLoteRpsSincrono | http://sigcorp.teste/homologacao/ws#RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = sim",
                     "SubstituirNFSe = ws:SubstituirNfse | http://sigcorp.teste/homologacao/ws#SubstituirNfse | SubstituirNfseResposta",
                     "TagRetorno = ",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     // The message in CDATA inside xml of ws operations in the registry's namespace.
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:ws=\"http://sigcorp.teste/homologacao/ws\"><soapenv:Header/><soapenv:Body>"
                 "<ws:RecepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio",
                 "<TomadorServico>", "<Aliquota>5.00</Aliquota>"},
     .assinaturas = 2,
     .semCodigoPais = true,
     .aliquotaZero = Caso::Sempre,
     .baseAcao = "http://sigcorp.teste/homologacao/ws#",
     .tagRetorno = ""},
    {.nome = "Sigep",
     .municipio = 9100176,
     .unidade = &kSigep200,
     .url = "https://sigep.teste/ws-homologacao",
     .diferencas = {
                     "AcrescidoAntesDeAssinar = sim",
                     "Cancelar = ws:cancelarNfse | (sem SOAPAction) | CancelarNfseResposta/CancelarNfseResposta | CancelarNfseEnvio",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSigep200",
                     "ConsultarLote = ws:consultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta/EnviarLoteRpsSincronoResposta | ConsultarLoteRpsEnvio",
                     "ConsultarNFSePorRps = ws:consultarNfseRps | (sem SOAPAction) | ConsultarNfseRpsResposta/ConsultarNfseRpsResposta | ConsultarNfseRpsEnvio",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Sigep200",
                     "Forma = MensagemEscapada ",
                     "GerarNFSe = ws:gerarNfse | (sem SOAPAction) | GerarNfseRetorno/GerarNfseResposta | GerarNfseEnvio",
                     "Identificador = ",
                     "IncluirURI = não",
                     "Leitor = TNFSeR_Sigep200",
                     "LoteRps = sim",
                     "NameSpace = http://ws.sigep.com.br/",
                     "Provedor = TNFSeProviderSigep200",
                     "RecepcionarSincrono = ws:enviarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta/EnviarLoteRpsSincronoResposta | EnviarLoteRpsSincronoEnvio",
                     "ReescritoAposValidar = sim",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RemoverPrefixosDesnecessarios",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.SubstituirNfse = não",
                     "SoResposta = sim",
                     "TagRetorno = "},
     // The credentials first in the signed message, escaped; the RPS's type as a letter code.
     .trechos = {"xmlns:ws=\"http://ws.sigep.com.br/\"><soapenv:Header/><soapenv:Body><ws:enviarLoteRpsSincrono>"
                 "<EnviarLoteRpsSincronoEnvio>&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"
                 "&lt;credenciais&gt;&lt;usuario&gt;usuario&lt;/usuario&gt;&lt;senha&gt;s&amp;lt;nh&amp;amp;a&lt;/senha&gt;"
                 "&lt;chavePrivada&gt;chave-acesso&lt;/chavePrivada&gt;&lt;/credenciais&gt;&lt;LoteRps",
                 "&lt;Tipo&gt;R1&lt;/Tipo&gt;"},
     .assinaturas = 2,
     .semCodigoPais = true,
     .datasComHora = true,
     .semSoapAction = true,
     .embrulho = RespostaSigep,
     .comoAbrasf = LoteSigepComoAbrasf,
     .mensagem = MensagemSigep,
     .rpsAssinadoInteiro = true,
     .motivoCancelamento = "Emitida com erro"},
    // The escaped pair under the ABRASF request elements, no client certificate, rates with two decimals.
    {.nome = "RLZ203",
     .municipio = 9100218,
     .unidade = &kRLZ203,
     .url = "https://rlz.teste/ws-homologacao",
     .diferencas = {"Cliente = TNFSeXWebserviceRLZ203",
                    "DadosCabecalho = <cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03</versaoDados></cabecalho>",
                    "DecodificarEntidades",
                    "Escritor = TNFSeW_RLZ203",
                    "Leitor = TNFSeR_RLZ203",
                    "Provedor = TNFSeProviderRLZ203",
                    "RemoverDeclaracao",
                    "UseCertificateHTTP = não",
                    "VersaoAtrib = 2.03",
                    "VersaoDados = 2.03"},
     .trechos = {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.03\"",
                 "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"}},
    // The CDATA pair nested in the operation element; RPS and batch signed; the taker as TomadorServico.
    {.nome = "EL204",
     .municipio = 9100219,
     .unidade = &kEL204,
     .url = "https://el.teste/ws-homologacao",
     .diferencas = {
                    "Cancelar = nfse:CancelarNfseRequest | http://nfse.abrasf.org.br/CancelarNfse | CancelarNfseResposta | dentro de nfse:CancelarNfse",
                    "Cliente = TNFSeXWebserviceEL204",
                    "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                    "ConsultarLote = nfse:ConsultarLoteRpsRequest | http://nfse.abrasf.org.br/ConsultarLoteRps | ConsultarLoteRpsResposta | dentro de nfse:ConsultarLoteRps",
                    "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixaRequest | http://nfse.abrasf.org.br/ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta | dentro de nfse:ConsultarNfsePorFaixa",
                    "ConsultarNFSePorRps = nfse:ConsultarNfsePorRpsRequest | http://nfse.abrasf.org.br/ConsultarNfsePorRps | ConsultarNfseRpsResposta | dentro de nfse:ConsultarNfsePorRps",
                    "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoRequest | http://nfse.abrasf.org.br/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta | dentro de nfse:ConsultarNfseServicoPrestado",
                    "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoRequest | http://nfse.abrasf.org.br/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta | dentro de nfse:ConsultarNfseServicoTomado",
                    "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                    "DecodificarEntidades",
                    "Escritor = TNFSeW_EL204",
                    "Forma = ParEmCData",
                    "GerarNFSe = nfse:GerarNfseRequest | http://nfse.abrasf.org.br/GerarNfse | GerarNfseResposta | dentro de nfse:GerarNfse",
                    "GerarPrestadorLoteRps = sim",
                    "Leitor = TNFSeR_EL204",
                    "LoteRps = sim",
                    "Provedor = TNFSeProviderEL204",
                    "Recepcionar = nfse:RecepcionarLoteRpsRequest | http://nfse.abrasf.org.br/RecepcionarLoteRps | EnviarLoteRpsResposta | dentro de nfse:RecepcionarLoteRps",
                    "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincronoRequest | http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta | dentro de nfse:RecepcionarLoteRpsSincrono",
                    "RemoverDeclaracao",
                    "Rps = sim",
                    "SubstituirNFSe = nfse:SubstituirNfseRequest | http://nfse.abrasf.org.br/SubstituirNfse | SubstituirNfseResposta | dentro de nfse:SubstituirNfse",
                    "VersaoAtrib = 2.04",
                    "VersaoDados = 2.04"},
     .trechos = {"<nfse:RecepcionarLoteRpsSincrono><nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg><![CDATA[<cabecalho versao=\"2.04\"",
                 "<TomadorServico>", "<Aliquota>5.00</Aliquota>"},
     .assinaturas = 2,
     .semCodigoPais = true,
     .cancelamentoSemAssinatura = true},
    {.nome = "TcheInfo",
     .municipio = 9100177,
     .unidade = &kTcheInfo204,
     .url = "https://tcheinfo.teste/ws",
     .diferencas = {
                     "AcrescidoAntesDeAssinar = sim",
                     "CabecalhoDoPar = Nfsecabecmsg",
                     "Cancelar = nfse:NfseWebService.CANCELARNFSE | http://nfse.abrasf.org.br/action/ANFSEWEBSERVICE.CANCELARNFSE | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceTcheInfo204",
                     "ConsultarNFSePorRps = nfse:NfseWebService.CONSULTARNFSERPS | http://nfse.abrasf.org.br/action/ANFSEWEBSERVICE.CONSULTARNFSERPS | ConsultarNfseRpsResposta",
                     "DadosCabecalho = <cabecalho versao=\"1.00\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados><CodigoIBGE>9999999</CodigoIBGE><CpfCnpj></CpfCnpj><Token></Token></cabecalho>",
                     "DadosDoPar = Nfsedadosmsg",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_TcheInfo204",
                     "GerarNFSe = nfse:NfseWebService.GERARNFSE | http://nfse.abrasf.org.br/action/ANFSEWEBSERVICE.GERARNFSE | GerarNfseResposta",
                     "GerarPrestadorLoteRps = sim",
                     "Identificador = ",
                     "IncluirURI = não",
                     "Leitor = TNFSeR_TcheInfo204",
                     "ModoEnvio = 3",
                     "PrefixoPar = nfse:",
                     "Provedor = TNFSeProviderTcheInfo204",
                     "RemoverCaracteresDesnecessarios",
                     "RpsGerarNFSe = sim",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarLote = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.SubstituirNfse = não",
                     "TagRetorno = Outputxml",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     // The header with the test environment's code and the issuer's login and password, escaped twice.
     .trechos = {"<soapenv:Body><nfse:NfseWebService.GERARNFSE><nfse:Nfsecabecmsg>&lt;cabecalho versao=\"1.00\" "
                 "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;versaoDados&gt;2.04&lt;/versaoDados&gt;"
                 "&lt;CodigoIBGE&gt;9999999&lt;/CodigoIBGE&gt;&lt;CpfCnpj&gt;usuario&lt;/CpfCnpj&gt;&lt;Token&gt;"
                 "s&amp;lt;nh&amp;amp;a&lt;/Token&gt;&lt;/cabecalho&gt;</nfse:Nfsecabecmsg><nfse:Nfsedadosmsg>"
                 "&lt;GerarNfseEnvio", "&lt;TomadorServico&gt;"},
     .assinaturas = 1,
     .semCodigoPais = true,
     .tagRetorno = "Outputxml",
     .respostaSincrona = "GerarNfseResposta",
     .acaoPropria = AcaoTcheInfo,
     .modo = meUnitario,
     .mensagem = MensagemTcheInfo},
    {.nome = "ModernizacaoPublica",
     .municipio = 9100178,
     .unidade = &kModernizacaoPublica202,
     .url = "https://modernizacao.teste/ws-homologacao",
     .diferencas = {
                     "AbrirSessao = nfse_v202.xsd",
                     "CabecalhoDoPar = Nfsecabecmsg",
                     "Cancelar = def:CancelarNfse | (sem SOAPAction) | CancelarNfseReturn/CancelarNfseResposta",
                     "CancelarNFSe = nfse_v202.xsd",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceModernizacaoPublica202",
                     "ConsultarDFe = nfse_v202.xsd",
                     "ConsultarEvento = nfse_v202.xsd",
                     "ConsultarLinkNFSe = nfse_v202.xsd",
                     "ConsultarLote = def:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsReturn/ConsultarLoteRpsResposta",
                     "ConsultarLote = nfse_v202.xsd",
                     "ConsultarNFSe = nfse_v202.xsd",
                     "ConsultarNFSePorChave = nfse_v202.xsd",
                     "ConsultarNFSePorFaixa = def:ConsultarNfsePorFaixa | (sem SOAPAction) | ConsultarNfsePorFaixaReturn/ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorFaixa = nfse_v202.xsd",
                     "ConsultarNFSePorRps = def:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfsePorRpsReturn/ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = nfse_v202.xsd",
                     "ConsultarNFSeServicoPrestado = def:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoReturn/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoPrestado = nfse_v202.xsd",
                     "ConsultarNFSeServicoTomado = def:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoReturn/ConsultarNfseServicoTomadoResposta",
                     "ConsultarNFSeServicoTomado = nfse_v202.xsd",
                     "ConsultarParam = nfse_v202.xsd",
                     "ConsultarSeqRps = nfse_v202.xsd",
                     "ConsultarSituacao = nfse_v202.xsd",
                     "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "DadosDoPar = Nfsedadosmsg",
                     "DecodificarEntidades",
                     "EnviarEvento = nfse_v202.xsd",
                     "Escritor = TNFSeW_ModernizacaoPublica202",
                     "FecharSessao = nfse_v202.xsd",
                     "GerarNFSe = def:GerarNfse | (sem SOAPAction) | GerarNfseReturn/GerarNfseResposta",
                     "GerarNFSe = nfse_v202.xsd",
                     "GerarToken = nfse_v202.xsd",
                     "Leitor = TNFSeR_ModernizacaoPublica202",
                     "LoteRps = sim",
                     "MensagensProprias = sim",
                     "NameSpace = http://www.modernizacaopublica.com.br/nfse",
                     "Provedor = TNFSeProviderModernizacaoPublica202",
                     "Recepcionar = def:RecepcionarLoteRps | (sem SOAPAction) | RecepcionarLoteRpsReturn/EnviarLoteRpsResposta",
                     "Recepcionar = nfse_v202.xsd",
                     "RecepcionarSincrono = def:RecepcionarLoteRpsSincrono | (sem SOAPAction) | RecepcionarLoteRpsSincronoReturn/EnviarLoteRpsSincronoResposta",
                     "RecepcionarSincrono = nfse_v202.xsd",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = def:SubstituirNfse | (sem SOAPAction) | SubstituirNfseReturn/SubstituirNfseResposta",
                     "SubstituirNFSe = nfse_v202.xsd",
                     "TagRetorno = ",
                     "Teste = nfse_v202.xsd",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     // The escaped pair in def operations; the rate whole, the RPS's Id of its number, series and type.
     .trechos = {"<soapenv:Body><def:RecepcionarLoteRpsSincrono><Nfsecabecmsg>&lt;cabecalho versao=\"2.02\"",
                 "&lt;Aliquota&gt;5&lt;/Aliquota&gt;", "&lt;Rps Id=\"rps15A1\"&gt;"},
     .assinaturas = 2,
     .semSoapAction = true,
     .embrulho = RespostaModernizacao,
     .mensagem = MensagemModernizacao,
     .motivoCancelamento = "Emitida com erro"},
    {.nome = "Libre",
     .municipio = 9100179,
     .unidade = &kLibre204,
     .url = "https://libre.teste/ws-homologacao",
     .diferencas = {
                     "AbrirSessao = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "AtribVerLote = ",
                     "Cancelar = nfse:CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "CancelarNFSe = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | Pedido | InfPedidoCancelamento",
                     "Cliente = TNFSeXWebserviceLibre204",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarDFe = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "ConsultarEvento = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "ConsultarLinkNFSe = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "ConsultarLote = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarLoteRpsEnvio | ",
                     "ConsultarLote = nfse:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                     "ConsultarNFSe = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarNfseEnvio | ",
                     "ConsultarNFSePorChave = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "ConsultarNFSePorFaixa = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarNfseFaixaEnvio | ",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                     "ConsultarNFSeRps = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarNfseRpsEnvio | ",
                     "ConsultarNFSeServicoPrestado = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarNfseServicoPrestadoEnvio | ",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarNfseServicoTomadoEnvio | ",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                     "ConsultarParam = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "ConsultarSeqRps = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "ConsultarSituacao = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | ConsultarSituacaoLoteRpsEnvio | ",
                     "DecodificarEntidades",
                     "EnviarEvento = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "Escritor = TNFSeW_Libre204",
                     "FecharSessao = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "FiltroProprio",
                     "Forma = MensagemEscapada xml",
                     "GerarNFSe = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | GerarNfseEnvio | ",
                     "GerarPrestadorLoteRps = sim",
                     "GerarToken = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd |  | ",
                     "Identificador = ",
                     "Leitor = TNFSeR_Libre204",
                     "LoteRps = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | EnviarLoteRpsEnvio | LoteRps",
                     "LoteRpsSincrono = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | EnviarLoteRpsSincronoEnvio | LoteRps",
                     "ModoEnvio = 1",
                     "NameSpace = http://libre.teste/homologacao/ws",
                     "Provedor = TNFSeProviderLibre204",
                     "ProvedorProprio = sim",
                     "Recepcionar = nfse:RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                     "RemoverDeclaracao",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "SubstituirNFSe = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | SubstituirNfseEnvio | SubstituicaoNfse",
                     "SubstituirNFSe = nfse:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                     "TagRetorno = return",
                     "XmlRps = http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd | Rps | InfDeclaracaoPrestacaoServico"},
     // The escaped message in xml of operations in the registry's namespace; nothing signed, no attributes.
     .trechos = {"xmlns:nfse=\"http://libre.teste/homologacao/ws\"><soapenv:Header/><soapenv:Body><nfse:RecepcionarLoteRps>"
                 "<xml>&lt;EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"&gt;"
                 "&lt;LoteRps&gt;"},
     .semCodigoPais = true,
     .tagRetorno = "return",
     .semSoapAction = true,
     .comoAbrasf = LoteLibreComoAbrasf,
     .modo = meLoteAssincrono},
    // The pair in ns2 elements without SOAPAction: the batch in CDATA, the cancellation escaped; only the
    // batch and the cancellation signed, no inner Rps group, no query by RPS.
    {.nome = "SystemPro",
     .municipio = 9100190,
     .unidade = &kSystemPro201,
     .url = "https://systempro.teste/NfseService_Homolog/NfseService_Homolog",
     .diferencas = {"Cancelar = ns2:CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSystemPro201",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarNFSePorFaixa = ns2:ConsultarNfseFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.01\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.01</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SystemPro201",
                     "GerarNFSe = ns2:GerarNfse | (sem SOAPAction) | GerarNfseResposta | em CDATA",
                     "Leitor = TNFSeR_SystemPro201",
                     "LoteRps = sim",
                     "NameSpace = http://www.systempro.com.br/nfse/",
                     "Provedor = TNFSeProviderSystemPro201",
                     "RecepcionarSincrono = ns2:EnviarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta | em CDATA",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "Servicos.ConsultarLote = não",
                     "Servicos.ConsultarRps = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "SubstituirNFSe = ns2:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta | em CDATA",
                     "TagRetorno = return",
                     "VersaoAtrib = 2.01",
                     "VersaoDados = 2.01"},
     .trechos = {"<ns2:EnviarLoteRpsSincrono><nfseCabecMsg><![CDATA[<cabecalho versao=\"2.01\"",
                 "xmlns:ns2=\"http://www.systempro.com.br/nfse/\"", "<ValorPis>", "<Aliquota>"},
     .assinaturas = 1,
     .aliquotaZero = Caso::Sempre,
     .tagRetorno = "return",
     .semSoapAction = true,
     .soLoteAssinado = true,
     .semConsultaRps = true},
    // The escaped pair in elements named as the ABRASF messages, the system's own SOAPAction base; the RPS,
    // the batch and the cancellation signed, the taker as TomadorServico.
    {.nome = "Sintese",
     .municipio = 9100192,
     .unidade = &kSintese204,
     .url = "https://sintese.teste/ws-homologacao",
     .diferencas = {"Cancelar = nfse:CancelarNfseEnvio | http://nfse.sintese.com.br/CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSintese204",
                     "ConsultarLote = nfse:ConsultarLoteRpsEnvio | http://nfse.sintese.com.br/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfseFaixaEnvio | http://nfse.sintese.com.br/ConsultarNfseFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = nfse:ConsultarNfseRpsEnvio | http://nfse.sintese.com.br/ConsultarNfseRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestadoEnvio | http://nfse.sintese.com.br/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomadoEnvio | http://nfse.sintese.com.br/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Sintese204",
                     "GerarNFSe = nfse:GerarNfseEnvio | http://nfse.sintese.com.br/GerarNfse | GerarNfseResposta",
                     "GerarPrestadorLoteRps = sim",
                     "Leitor = TNFSeR_Sintese204",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderSintese204",
                     "Recepcionar = nfse:EnviarLoteRpsEnvio | http://nfse.sintese.com.br/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = nfse:EnviarLoteRpsSincronoEnvio | http://nfse.sintese.com.br/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = nfse:SubstituirNfseEnvio | http://nfse.sintese.com.br/SubstituirNfse | SubstituirNfseResposta",
                     "VersaoAtrib = 2.04",
                     "VersaoDados = 2.04"},
     .trechos = {"<nfse:EnviarLoteRpsSincronoEnvio><nfseCabecMsg>&lt;cabecalho versao=\"2.04\"",
                 "&lt;TomadorServico&gt;", "&lt;Prestador&gt;"},
     .assinaturas = 2,
     .semCodigoPais = true,
     .baseAcao = "http://nfse.sintese.com.br/",
     .acaoPropria = AcaoSintese},
    // The escaped pair as Nfsecabecmsg and Nfsedadosmsg in def elements, no SOAPAction; the rate a fraction.
    {.nome = "Sudoeste",
     .municipio = 9100193,
     .unidade = &kSudoeste202,
     .url = "https://sudoeste.teste/ws-homologacao",
     .diferencas = {"CabecalhoDoPar = Nfsecabecmsg",
                     "Cancelar = def:CancelarNfse | (sem SOAPAction) | CancelarNfseReturn/CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceSudoeste202",
                     "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                     "ConsultarLote = def:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsReturn/ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = def:ConsultarNfsePorFaixa | (sem SOAPAction) | ConsultarNfsePorFaixaReturn/ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = def:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfsePorRpsReturn/ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = def:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoReturn/ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = def:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoReturn/ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "DadosDoPar = Nfsedadosmsg",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Sudoeste202",
                     "FiltroProprio",
                     "GerarNFSe = def:GerarNfse | (sem SOAPAction) | GerarNfseReturn/GerarNfseResposta",
                     "Leitor = TNFSeR_Sudoeste202",
                     "NameSpace = http://nfse.sudoeste.com.br/webservice",
                     "Provedor = TNFSeProviderSudoeste202",
                     "ProvedorProprio = sim",
                     "Recepcionar = def:RecepcionarLoteRps | (sem SOAPAction) | RecepcionarLoteRpsReturn/EnviarLoteRpsResposta",
                     "RecepcionarSincrono = def:RecepcionarLoteRpsSincrono | (sem SOAPAction) | RecepcionarLoteRpsSincronoReturn/EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "RemoverPrefixosDesnecessarios",
                     "SubstituirNFSe = def:SubstituirNfse | (sem SOAPAction) | SubstituirNfseReturn/SubstituirNfseResposta",
                     "TagRetorno = ",
                     "VersaoAtrib = 2.02",
                     "VersaoDados = 2.02"},
     .trechos = {"<def:RecepcionarLoteRpsSincrono><Nfsecabecmsg>&lt;cabecalho versao=\"2.02\"",
                 "xmlns:def=\"http://nfse.sudoeste.com.br/webservice\"", "&lt;Aliquota&gt;0.05&lt;/Aliquota&gt;",
                 "&lt;Rps Id=\"Rps_15A\"&gt;"},
     .semSoapAction = true,
     .embrulho = RespostaSudoeste,
     .mensagem = MensagemSudoeste,
     .motivoCancelamento = "Emitida com erro"},
    // Each operation its own ".Execute" element, the test environment's with "h", the message escaped in
    // Entrada; the RPS on its inner Rps, the batch and the cancellation signed, no header.
    {.nome = "Sistemas4R",
     .municipio = 9100330,
     .unidade = &kSistemas4R200,
     .url = "https://sistemas4r.teste/ws-homologacao",
     .diferencas = {"Cancelar = hCancelarNfse.Execute | Abrasf2action/AHCANCELARNFSE.Execute | CancelarNfseResposta | namespace Abrasf2",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebservice4R200",
                     "ConsultarLote = hConsultarLoteRps.Execute | AbrasfNFSeactionAHCONSULTARLOTERPS.Execute | ConsultarLoteRpsResposta | namespace AbrasfNFSe",
                     "ConsultarNFSePorRps = hConsultarNfsePorRps.Execute | Abrasf2action/AHCONSULTARNFSEPORRPS.Execute | ConsultarNfseRpsResposta | namespace Abrasf2",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Sistemas4R200",
                     "Forma = MensagemEscapada Entrada",
                     "Leitor = TNFSeR_Sistemas4R200",
                     "LoteRps = sim",
                     "Provedor = TNFSeProvider4R200",
                     "QuebradeLinha = &lt;br&gt;",
                     "RecepcionarSincrono = hRecepcionarLoteRpsSincrono.Execute | Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute | EnviarLoteRpsSincronoResposta | namespace Abrasf2",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "Servicos.SubstituirNfse = não",
                     "TagRetorno = Resposta",
                     "XmlRps = http://www.abrasf.org.br/nfse.xsd | Rps | Rps"},
     .trechos = {"<soapenv:Body><hRecepcionarLoteRpsSincrono.Execute xmlns=\"Abrasf2\"><Entrada>&lt;EnviarLoteRpsSincronoEnvio"},
     .assinaturas = 2,
     .datasComHora = true,
     .tagRetorno = "Resposta",
     .acaoPropria = Acao4RHomologacao,
     .mensagem = MensagemEntrada,
     .grupoAssinadoRps = "Rps"},
    // Header and message as markup in an unprefixed operation element under the envelope's default
    // namespace, no SOAPAction, each answer directly under the operation's response; everything signed.
    {.nome = "Infisc203",
     .municipio = 9100350,
     .unidade = &kInfisc203,
     .url = "https://infisc.teste/ws-homologacao",
     .diferencas = {"Cancelar = CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                    "CancelarNFSe = sim",
                    "Cliente = TNFSeXWebserviceInfisc203",
                    "ConsultarLote = ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                    "ConsultarLote = sim",
                    "ConsultarNFSePorFaixa = ConsultarNfseFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                    "ConsultarNFSePorFaixa = sim",
                    "ConsultarNFSePorRps = ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                    "ConsultarNFSeRps = sim",
                    "ConsultarNFSeServicoPrestado = ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                    "ConsultarNFSeServicoPrestado = sim",
                    "ConsultarNFSeServicoTomado = ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                    "ConsultarNFSeServicoTomado = sim",
                    "DecodificarEntidades",
                    "EscaparEComercial",
                    "Escritor = TNFSeW_Infisc203",
                    "FiltroProprio",
                    "GerarNFSe = GerarNfse | (sem SOAPAction) | GerarNfseResposta",
                    "Leitor = TNFSeR_Infisc203",
                    "LoteRps = sim",
                    "NameSpacePadraoNoEnvelope = sim",
                    "NameSpaceSoNoEsquema = sim",
                    "ParComoMarcacao = sim",
                    "Provedor = TNFSeProviderInfisc203",
                    "Recepcionar = RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                    "RecepcionarSincrono = RecepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                    "RemoverCaracteresDesnecessarios",
                    "RemoverDeclaracao",
                    "Rps = sim",
                    "RpsGerarNFSe = sim",
                    "SoResposta = sim",
                    "SubstituirNFSe = SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                    "TagRetorno = ",
                    "VersaoAtrib = 2.03",
                    "VersaoDados = 2.03"},
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns=\"http://nfse.abrasf.org.br\"><soapenv:Header/><soapenv:Body><RecepcionarLoteRpsSincrono>"
                 "<nfseCabecMsg><cabecalho versao=\"2.03\" xmlns=\"http://nfse.abrasf.org.br\"><versaoDados>2.03"
                 "</versaoDados></cabecalho></nfseCabecMsg><nfseDadosMsg><EnviarLoteRpsSincronoEnvio "
                 "xmlns=\"http://nfse.abrasf.org.br\">",
                 "<Aliquota>5.00</Aliquota>", "</Uf><CodigoPais>1058</CodigoPais>"},
     .assinaturas = 2,
     .semSoapAction = true,
     .embrulho = RespostaInfisc2,
     .comoAbrasf = NoEsquemaInfisc203,
     .esquemaProprio = "http://nfse.abrasf.org.br"},
    {.nome = "Infisc201",
     .municipio = 9100351,
     .unidade = &kInfisc201,
     .url = "https://infisc.teste/v201-homologacao",
     .diferencas = SemNameSpace({"Cancelar = CancelarNfse | (sem SOAPAction) | CancelarNfseResposta",
                    "CancelarNFSe = sim",
                    "Cliente = TNFSeXWebserviceInfisc201",
                    "ConsultarLote = ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResposta",
                    "ConsultarLote = sim",
                    "ConsultarNFSePorFaixa = ConsultarNfseFaixa | (sem SOAPAction) | ConsultarNfseFaixaResposta",
                    "ConsultarNFSePorFaixa = sim",
                    "ConsultarNFSePorRps = ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfseRpsResposta",
                    "ConsultarNFSeRps = sim",
                    "ConsultarNFSeServicoPrestado = ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResposta",
                    "ConsultarNFSeServicoPrestado = sim",
                    "ConsultarNFSeServicoTomado = ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResposta",
                    "ConsultarNFSeServicoTomado = sim",
                    "DadosCabecalho = <cabecalho versao=\"2.01\"><versaoDados>2.01</versaoDados></cabecalho>",
                    "DecodificarEntidades",
                    "EscaparEComercial",
                    "Escritor = TNFSeW_Infisc201",
                    "FiltroProprio",
                    "GerarNFSe = GerarNfse | (sem SOAPAction) | GerarNfseResposta",
                    "Leitor = TNFSeR_Infisc201",
                    "LoteRps = sim",
                    "NameSpacePadraoNoEnvelope = sim",
                    "NameSpaceSoNoEsquema = sim",
                    "ParComoMarcacao = sim",
                    "Provedor = TNFSeProviderInfisc201",
                    "Recepcionar = RecepcionarLoteRps | (sem SOAPAction) | EnviarLoteRpsResposta",
                    "RecepcionarSincrono = RecepcionarLoteRpsSincrono | (sem SOAPAction) | EnviarLoteRpsSincronoResposta",
                    "RemoverCaracteresDesnecessarios",
                    "RemoverDeclaracao",
                    "Rps = sim",
                    "SoResposta = sim",
                    "SubstituirNFSe = SubstituirNfse | (sem SOAPAction) | SubstituirNfseResposta",
                    "TagRetorno = ",
                    "VersaoAtrib = 2.01",
                    "VersaoDados = 2.01"}),
     .trechos = {"<soapenv:Body><RecepcionarLoteRpsSincrono><nfseCabecMsg><cabecalho versao=\"2.01\"><versaoDados>2.01"
                 "</versaoDados></cabecalho></nfseCabecMsg><nfseDadosMsg><EnviarLoteRpsSincronoEnvio><LoteRps",
                 "<ListaRps><Rps><InfDeclaracaoPrestacaoServico", "<Aliquota>5.0000</Aliquota>",
                 "</Uf><CodigoPais>1058</CodigoPais>"},
     .assinaturas = 2,
     .semSoapAction = true,
     .embrulho = RespostaInfisc2,
     .comoAbrasf = ComNameSpaceAbrasfNaRaiz},
    // The root's children inside net elements of the root's name, the SOAPAction IPM's namespace + "#" +
    // that name, the answers under return; nothing signed, no Id attributes, the taker as TomadorServico.
    {.nome = "IPM204",
     .municipio = 9100352,
     .unidade = &kIPM204,
     .url = "https://ipm.teste/ws-homologacao",
     // The line break the snapshot writes as it is splits its line in two.
     .diferencas = {"",
                    "AtribVerLote = ",
                    "CabecalhosHttp = sim",
                    "Cancelar = net:CancelarNfseEnvio | http://ws.ipm.com.br/nfse#CancelarNfseEnvio | CancelarNfseResposta",
                    "Cliente = TNFSeXWebserviceIPM204",
                    "ConsultaPorFaixaPreencherNumNfseFinal = sim",
                    "ConsultarLote = net:ConsultarLoteRpsEnvio | http://ws.ipm.com.br/nfse#ConsultarLoteRpsEnvio | ConsultarLoteRpsResposta",
                    "ConsultarNFSePorFaixa = net:ConsultarNfseFaixaEnvio | http://ws.ipm.com.br/nfse#ConsultarNfseFaixaEnvio | ConsultarNfseFaixaResposta",
                    "ConsultarNFSePorRps = net:ConsultarNfseRpsEnvio | http://ws.ipm.com.br/nfse#ConsultarNfseRpsEnvio | ConsultarNFSePorRpsResposta",
                    "ConsultarNFSeServicoPrestado = net:ConsultarNfseServicoPrestadoEnvio | http://ws.ipm.com.br/nfse#ConsultarNfseServicoPrestadoEnvio | ConsultarNfseServicoPrestadoResposta",
                    "DadosCabecalho = <cabecalho versao=\"2.04\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.04</versaoDados></cabecalho>",
                    "Escritor = TNFSeW_IPM204",
                    "FiltroProprio",
                    "Forma = ConteudoDaRaiz",
                    "GerarNFSe = net:GerarNfseEnvio | http://ws.ipm.com.br/nfse#GerarNfseEnvio | GerarNfseResposta",
                    "GerarPrestadorLoteRps = sim",
                    "Identificador = ",
                    "Leitor = TNFSeR_IPM204",
                    "LeitorProprio = sim",
                    "NameSpace = http://ws.ipm.com.br/nfse",
                    "Provedor = TNFSeProviderIPM204",
                    "QuebradeLinha = \r",
                    "Recepcionar = net:EnviarLoteRpsEnvio | http://ws.ipm.com.br/nfse#EnviarLoteRpsEnvio | EnviarLoteRpsResposta",
                    "RecepcionarSincrono = net:EnviarLoteRpsSincronoEnvio | http://ws.ipm.com.br/nfse#EnviarLoteRpsSincronoEnvio | EnviarLoteRpsSincronoResposta",
                    "Servicos.ConsultarServicoTomado = não",
                    "SubstituirNFSe = net:SubstituirNfseEnvio | http://ws.ipm.com.br/nfse#SubstituirNfseEnvio | SubstituirNfseResposta",
                    "TagRetorno = return",
                    "UseCertificateHTTP = não",
                    "VersaoAtrib = 2.04",
                    "VersaoDados = 2.04"},
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                 "xmlns:net=\"http://ws.ipm.com.br/nfse\"><soapenv:Header/><soapenv:Body>"
                 "<net:EnviarLoteRpsSincronoEnvio><LoteRps><NumeroLote>7</NumeroLote>",
                 "<TomadorServico>", "<Aliquota>5.00</Aliquota>", "<InfDeclaracaoPrestacaoServico><Rps>"},
     .semCodigoPais = true,
     .tagRetorno = "return",
     .embrulho = RespostaIPM204,
     .acaoPropria = AcaoIPM204,
     .mensagem = MensagemIPM204,
     .variante = "ipm204"},
    // Each operation a ".Execute" element of the alias's namespace, header and message as markup in it; its
    // own batch with the CNPJ, the Id and the version as elements; nothing signed, no query by RPS.
    {.nome = "SiapSistemas",
     .municipio = 9100331,
     .unidade = &kSiapSistemas203,
     .url = "https://siap.teste/ws-homologacao",
     .diferencas = {"AtribVerLote = ",
                     "CabecalhoNaMarcacao = sim",
                     "Cancelar = nfse:CancelarNfse.Execute | {NameSpace da chamada}action/ACANCELARNFSE.Execute | Cancelarnfseresposta",
                     "CancelarNFSe = http://www.abrasf.org.br/nfse.xsd | nfse:Cancelarnfseenvio | InfPedidoCancelamento",
                     "Cliente = TNFSeXWebserviceSiapSistemas203",
                     "ConsultarLote = http://www.abrasf.org.br/nfse.xsd | nfse:Consultarloterpsenvio | ",
                     "ConsultarLote = nfse:ConsultarLoteRps.Execute | {NameSpace da chamada}action/ACONSULTARLOTERPS.Execute | Consultarloterpsresposta",
                     "DadosCabecalho = <nfse:Cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Versao>1.0</Versao><versaoDados>2.03</versaoDados></nfse:Cabecalho>",
                     "Escritor = TNFSeW_SiapSistemas203",
                     "Forma = Marcacao",
                     "GerarNFSe = http://www.abrasf.org.br/nfse.xsd | nfse:Gerarnfseenvio | ",
                     "GerarNFSe = nfse:GerarNfse.Execute | {NameSpace da chamada}action/AGERARNFSE.Execute | Gerarnfseresposta",
                     "IncluirURI = não",
                     "Leitor = TNFSeR_SiapSistemas203",
                     "LoteRps = http://www.abrasf.org.br/nfse.xsd | nfse:Enviarloterpsenvio | LoteRps",
                     "LoteRpsSincrono = http://www.abrasf.org.br/nfse.xsd | nfse:Enviarloterpssincronoenvio | LoteRps",
                     "NameSpaceDaChamada = sim",
                     "Provedor = TNFSeProviderSiapSistemas203",
                     "ProvedorProprio = sim",
                     "Recepcionar = nfse:RecepcionarLoteRps.Execute | {NameSpace da chamada}action/ARECEPCIONARLOTERPS.Execute | Enviarloterpsresposta",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincrono.Execute | {NameSpace da chamada}action/ARECEPCIONARLOTERPSSINCRONO.Execute | Enviarloterpssincronoresposta",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarRps = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.SubstituirNfse = não",
                     "SoResposta = sim",
                     "TagRetorno = ",
                     "Validar = não",
                     "VersaoAtrib = 2.03",
                     "VersaoDados = 2.03"},
     .trechos = {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:nfse=\"SantaremRPS\">",
                 "<soapenv:Body><nfse:RecepcionarLoteRpsSincrono.Execute><nfse:Cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                 "<Versao>1.0</Versao><versaoDados>2.03</versaoDados></nfse:Cabecalho><nfse:Enviarloterpssincronoenvio",
                 "<LoteRps><NumeroLote>7</NumeroLote><Cnpj><Cnpj>11222333000181</Cnpj></Cnpj>",
                 "</ListaRps><Id>Lote_7</Id><Versao>2.03</Versao></LoteRps>", "<TomadorServico>",
                 "<InfDeclaracaoPrestacaoServico Id=\"Dec_15A\"><Id>Dec_15A</Id><Rps>",
                 "<Aliquota>5.00</Aliquota>"},
     .embrulho = RespostaSiap,
     .comoAbrasf = LoteSiapComoAbrasf,
     .acaoPropria = AcaoSiap,
     .mensagem = MensagemSiap,
     .semConsultaRps = true},
    // The escaped pair in ns1 elements of a namespace and SOAPAction built from the parameters' host; the
    // root sent in the web-service namespace, rewritten before the RPS, the batch and the cancellation are
    // signed.
    {.nome = "VersaTecnologia202",
     .municipio = 9100310,
     .unidade = &kVersaTecnologia202,
     .url = "https://homologa.versa.teste:8443/webservices/2.02/servicos",
     .diferencas = ComEsquema({"AcrescidoAntesDeAssinar = sim",
                     "BaseAcaoDaChamada = sim",
                     "Cancelar = ns1:CancelarNfseRequest | {SoapAction da chamada}CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceVersaTecnologia200",
                     "ConsultarLote = ns1:ConsultarLoteRpsRequest | {SoapAction da chamada}ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = ns1:ConsultarNfsePorFaixaRequest | {SoapAction da chamada}ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = ns1:ConsultarNfsePorRpsRequest | {SoapAction da chamada}ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = ns1:ConsultarNfseServicoPrestadoRequest | {SoapAction da chamada}ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = ns1:ConsultarNfseServicoTomadoRequest | {SoapAction da chamada}ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"202\" xmlns=\"http://homologa.versa.teste/webservices/2.02/servicos\"><versaoDados>2.02</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_VersaTecnologia202",
                     "GerarNFSe = ns1:GerarNfseRequest | {SoapAction da chamada}GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_VersaTecnologia202",
                     "LoteRps = sim",
                     "NameSpaceDaChamada = sim",
                     "PastaEsquemasPropria = sim",
                     "Provedor = TNFSeProviderVersaTecnologia202",
                     "ProvedorProprio = sim",
                     "Recepcionar = ns1:RecepcionarLoteRpsRequest | {SoapAction da chamada}RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = ns1:RecepcionarLoteRpsSincronoRequest | {SoapAction da chamada}RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = ns1:SubstituirNfseRequest | {SoapAction da chamada}SubstituirNfse | SubstituirNfseResposta",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 202",
                     "VersaoDados = 2.02",
                     "XmlRps = http://homologa.versa.teste/webservices/2.02/servicos | Rps | InfDeclaracaoPrestacaoServico"}, "nfse_v202.xsd"),
     .trechos = {"<ns1:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"202\" "
                 "xmlns=\"http://homologa.versa.teste/webservices/2.02/servicos\"&gt;&lt;versaoDados&gt;2.02",
                 "xmlns:ns1=\"http://homologa.versa.teste:8443/webservices/2.02/nfse.wsdl\"",
                 "<nfseDadosMsg>&lt;EnviarLoteRpsSincronoEnvio "
                 "xmlns=\"http://homologa.versa.teste/webservices/2.02/servicos\"&gt;&lt;LoteRps",
                 "&lt;Aliquota&gt;0.0500&lt;/Aliquota&gt;", "&lt;ValorPis&gt;0.00&lt;/ValorPis&gt;"},
     .assinaturas = 2,
     .baseAcao = "http://homologa.versa.teste:8443/webservices/2.02/servicos#",
     .comoAbrasf = LoteVersaComoAbrasf,
     .esquemaProprio = "http://versa.teste/webservices/2.02/nfse_v202.xsd"},
    // 2.01: the base address ends in "/webservice", the root's namespace loses it; the taker as TomadorServico.
    {.nome = "VersaTecnologia201",
     .municipio = 9100311,
     .unidade = &kVersaTecnologia201,
     .url = "https://homologa.versa201.teste/webservice/servicos",
     .diferencas = ComEsquema({"AcrescidoAntesDeAssinar = sim",
                     "BaseAcaoDaChamada = sim",
                     "Cancelar = ns1:CancelarNfseRequest | {SoapAction da chamada}CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceVersaTecnologia200",
                     "ConsultarLote = ns1:ConsultarLoteRpsRequest | {SoapAction da chamada}ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = ns1:ConsultarNfsePorFaixaRequest | {SoapAction da chamada}ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = ns1:ConsultarNfsePorRpsRequest | {SoapAction da chamada}ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = ns1:ConsultarNfseServicoPrestadoRequest | {SoapAction da chamada}ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = ns1:ConsultarNfseServicoTomadoRequest | {SoapAction da chamada}ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"201\" xmlns=\"http://homologa.versa201.teste/webservice/servicos\"><versaoDados>2.01</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_VersaTecnologia201",
                     "GerarNFSe = ns1:GerarNfseRequest | {SoapAction da chamada}GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_VersaTecnologia201",
                     "LoteRps = sim",
                     "NameSpaceDaChamada = sim",
                     "PastaEsquemasPropria = sim",
                     "Provedor = TNFSeProviderVersaTecnologia201",
                     "ProvedorProprio = sim",
                     "Recepcionar = ns1:RecepcionarLoteRpsRequest | {SoapAction da chamada}RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = ns1:RecepcionarLoteRpsSincronoRequest | {SoapAction da chamada}RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = ns1:SubstituirNfseRequest | {SoapAction da chamada}SubstituirNfse | SubstituirNfseResposta",
                     "UseCertificateHTTP = não",
                     "VersaoAtrib = 201",
                     "VersaoDados = 2.01",
                     "XmlRps = http://homologa.versa201.teste/servicos | Rps | InfDeclaracaoPrestacaoServico"}, "nfse_v201.xsd"),
     .trechos = {"&lt;cabecalho versao=\"201\" xmlns=\"http://homologa.versa201.teste/webservice/servicos\"&gt;"
                 "&lt;versaoDados&gt;2.01&lt;/versaoDados&gt;",
                 "xmlns:ns1=\"http://homologa.versa201.teste/webservice/nfse.wsdl\"",
                 "&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://homologa.versa201.teste/servicos\"&gt;",
                 "&lt;TomadorServico&gt;"},
     .assinaturas = 2,
     .baseAcao = "http://homologa.versa201.teste/webservice/servicos#",
     .comoAbrasf = LoteVersaComoAbrasf,
     .esquemaProprio = "http://versa201.teste/schema/nfse_v201.xsd"},
    // 2.00: the layout's namespace and version; with no XML namespace in the registry the root stays as built.
    {.nome = "VersaTecnologia200",
     .municipio = 9100312,
     .unidade = &kVersaTecnologia200,
     .url = "https://homologa.versa200.teste/webservices/2.02/servicos",
     .diferencas = {"AcrescidoAntesDeAssinar = sim",
                     "BaseAcaoDaChamada = sim",
                     "Cancelar = ns1:CancelarNfseRequest | {SoapAction da chamada}CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceVersaTecnologia200",
                     "ConsultarLote = ns1:ConsultarLoteRpsRequest | {SoapAction da chamada}ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = ns1:ConsultarNfsePorFaixaRequest | {SoapAction da chamada}ConsultarNfsePorFaixa | ConsultarNfseFaixaResposta",
                     "ConsultarNFSePorRps = ns1:ConsultarNfsePorRpsRequest | {SoapAction da chamada}ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = ns1:ConsultarNfseServicoPrestadoRequest | {SoapAction da chamada}ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = ns1:ConsultarNfseServicoTomadoRequest | {SoapAction da chamada}ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_VersaTecnologia200",
                     "GerarNFSe = ns1:GerarNfseRequest | {SoapAction da chamada}GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_VersaTecnologia200",
                     "LoteRps = sim",
                     "NameSpaceDaChamada = sim",
                     "Provedor = TNFSeProviderVersaTecnologia200",
                     "ProvedorProprio = sim",
                     "Recepcionar = ns1:RecepcionarLoteRpsRequest | {SoapAction da chamada}RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = ns1:RecepcionarLoteRpsSincronoRequest | {SoapAction da chamada}RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = ns1:SubstituirNfseRequest | {SoapAction da chamada}SubstituirNfse | SubstituirNfseResposta",
                     "UseCertificateHTTP = não"},
     .trechos = {"xmlns:ns1=\"http:///webservices/2.02/nfse.wsdl\"",
                 "&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"},
     .assinaturas = 2,
     .baseAcao = "http:///webservices/2.02/servicos#",
     .comoAbrasf = LoteVersaComoAbrasf},
    // The plain pair under ser elements of its own namespace, batches asynchronously; the RPS and the batch
    // signed; the ISS value never written, the federal values and the rate always.
    {.nome = "Prodata",
     .municipio = 9100313,
     .unidade = &kProdata201,
     .url = "https://prodata.teste/ws-homologacao",
     .diferencas = {"Cancelar = ser:CancelarNfseRequest | http://www.prodata.com.br/nfse/CancelarNfse | CancelarNfseResposta",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceProdata201",
                     "ConsultarLote = ser:ConsultarLoteRpsRequest | http://www.prodata.com.br/nfse/ConsultarLoteRps | ConsultarLoteRpsResposta",
                     "ConsultarNFSePorFaixa = ser:ConsultarNfsePorFaixaRequest | http://www.prodata.com.br/nfse/ConsultarNfsePorFaixa | ConsultarNfsePorFaixaResposta",
                     "ConsultarNFSePorRps = ser:ConsultarNfsePorRpsRequest | http://www.prodata.com.br/nfse/ConsultarNfsePorRps | ConsultarNfseRpsResposta",
                     "ConsultarNFSeServicoPrestado = ser:ConsultarNfseServicoPrestadoRequest | http://www.prodata.com.br/nfse/ConsultarNfseServicoPrestado | ConsultarNfseServicoPrestadoResposta",
                     "ConsultarNFSeServicoTomado = ser:ConsultarNfseServicoTomadoRequest | http://www.prodata.com.br/nfse/ConsultarNfseServicoTomado | ConsultarNfseServicoTomadoResposta",
                     "DadosCabecalho = <cabecalho versao=\"2.01\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.01</versaoDados></cabecalho>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_Prodata201",
                     "GerarNFSe = ser:GerarNfseRequest | http://www.prodata.com.br/nfse/GerarNfse | GerarNfseResposta",
                     "Leitor = TNFSeR_Prodata201",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "NameSpace = http://www.prodata.com.br/nfse",
                     "Provedor = TNFSeProviderProdata201",
                     "Recepcionar = ser:RecepcionarLoteRpsRequest | http://www.prodata.com.br/nfse/RecepcionarLoteRps | EnviarLoteRpsResposta",
                     "RecepcionarSincrono = ser:RecepcionarLoteRpsSincronoRequest | http://www.prodata.com.br/nfse/RecepcionarLoteRpsSincrono | EnviarLoteRpsSincronoResposta",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SubstituirNFSe = ser:SubstituirNfseRequest | http://www.prodata.com.br/nfse/SubstituirNfse | SubstituirNfseResposta",
                     "VersaoAtrib = 2.01",
                     "VersaoDados = 2.01"},
     .trechos = {"<ser:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.01\"",
                 "xmlns:ser=\"http://www.prodata.com.br/nfse\"", "&lt;ValorPis&gt;0.00&lt;/ValorPis&gt;",
                 "&lt;ValorCsll&gt;0.00&lt;/ValorCsll&gt;&lt;Aliquota&gt;5.0000&lt;/Aliquota&gt;"},
     .assinaturas = 2,
     .aliquotaZero = Caso::Sempre,
     .baseAcao = "http://www.prodata.com.br/nfse/",
     .modo = meLoteAssincrono},
    // The plain pair; the RPS and the batch signed, the cancellation not.
    {.nome = "SiapNet",
     .municipio = 9100315,
     .unidade = &kSiapNet200,
     .url = "https://siapnet.teste/ws-homologacao",
     .diferencas = {"Cliente = TNFSeXWebserviceSiapNet200",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SiapNet200",
                     "Leitor = TNFSeR_SiapNet200",
                     "LeitorProprio = sim",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderSiapNet200",
                     "Recepcionar = nfse:RecepcionarLoteRpsRequest | http://nfse.abrasf.org.br/RecepcionarLoteRps | RecepcionarLoteRpsResposta",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverDeclaracao",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "RpsGerarNFSe = sim"},
     .trechos = {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.00\""},
     .assinaturas = 2,
     .cancelamentoSemAssinatura = true},
    // Each message as CDATA in an element named after the request, no header, an empty SOAPAction.
    {.nome = "NEAInformatica",
     .municipio = 9100320,
     .unidade = &kNEAInformatica200,
     .url = "https://nea.teste/ws-homologacao",
     .diferencas = {"Cancelar = nfse:CancelarNfse | (sem SOAPAction) | CancelarNfseResponse | CancelarNfseEnvio",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceNEAInformatica200",
                     "ConsultarLote = nfse:ConsultarLoteRps | (sem SOAPAction) | ConsultarLoteRpsResponse | ConsultarLoteRpsEnvio",
                     "ConsultarNFSePorFaixa = nfse:ConsultarNfsePorFaixa | (sem SOAPAction) | ConsultarNfsePorFaixaResponse | ConsultarNfsePorFaixaEnvio",
                     "ConsultarNFSePorRps = nfse:ConsultarNfsePorRps | (sem SOAPAction) | ConsultarNfsePorRpsResponse | ConsultarNfsePorRpsEnvio",
                     "ConsultarNFSeServicoPrestado = nfse:ConsultarNfseServicoPrestado | (sem SOAPAction) | ConsultarNfseServicoPrestadoResponse | ConsultarNfseServicoPrestadoEnvio",
                     "ConsultarNFSeServicoTomado = nfse:ConsultarNfseServicoTomado | (sem SOAPAction) | ConsultarNfseServicoTomadoResponse | ConsultarNfseServicoTomadoEnvio",
                     "Escritor = TNFSeW_NEAInformatica200",
                     "Forma = XmlEmCData",
                     "GerarNFSe = nfse:GerarNfse | (sem SOAPAction) | GerarNfseResponse | GerarNfseEnvio",
                     "Leitor = TNFSeR_NEAInformatica200",
                     "LoteRps = sim",
                     "Provedor = TNFSeProviderNEAInformatica200",
                     "QuebradeLinha = |",
                     "Recepcionar = nfse:RecepcionarLoteRps | (sem SOAPAction) | RecepcionarLoteRpsResponse | EnviarLoteRpsEnvio",
                     "RecepcionarSincrono = nfse:RecepcionarLoteRpsSincrono | (sem SOAPAction) | RecepcionarLoteRpsSincronoResponse | EnviarLoteRpsSincronoEnvio",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "SubstituirNFSe = nfse:SubstituirNfse | (sem SOAPAction) | SubstituirNfseResponse | SubstituirNfseEnvio"},
     // The tax values written though zero, the description's line breaks as "|".
     .trechos = {"<nfse:RecepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio><![CDATA[<EnviarLoteRpsSincronoEnvio",
                 "<ValorPis>0.00</ValorPis><ValorCofins>0.00</ValorCofins><ValorInss>0.00</ValorInss><ValorIr>0.00"
                 "</ValorIr><ValorCsll>0.00</ValorCsll><ValorIss>50.00</ValorIss>",
                 "<Discriminacao>Linha 1|Linha 2</Discriminacao>"},
     .assinaturas = 2,
     .semSoapAction = true,
     .embrulho = RespostaNEAInformatica},
    // The escaped message in tem:param of the .NET interface's operations, answers under return and
    // outputXML; three services, nothing signed.
    {.nome = "Siam",
     .municipio = 9100321,
     .unidade = &kSiam200,
     .url = "https://siam.teste/homologacao/Nfse.svc",
     .diferencas = {"Cancelar = tem:CancelarNfseEnvio | http://tempuri.org/INfse/CancelarNfseEnvio | outputXML/CancelarNfseResposta",
                     "Cliente = TNFSeXWebserviceSiam200",
                     "ConsultarLote = tem:ConsultarLoteRpsEnvio | http://tempuri.org/INfse/ConsultarLoteRpsEnvio | outputXML/ConsultarLoteRpsResposta",
                     "Escritor = TNFSeW_Siam200",
                     "Forma = MensagemEscapada tem:param",
                     "Leitor = TNFSeR_Siam200",
                     "NameSpace = http://tempuri.org/",
                     "Provedor = TNFSeProviderSiam200",
                     "RecepcionarSincrono = tem:EnviarLoteRpsSincronoEnvio | http://tempuri.org/INfse/EnviarLoteRpsSincronoEnvio | outputXML/EnviarLoteRpsSincronoResposta",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarRps = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteAssincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "Servicos.SubstituirNfse = não",
                     "TagRetorno = return",
                     "UseCertificateHTTP = não"},
     .trechos = {"<tem:EnviarLoteRpsSincronoEnvio><tem:param>&lt;EnviarLoteRpsSincronoEnvio xmlns=\"http://www.siam.com.br/nfse.xsd\"&gt;",
                 "xmlns:tem=\"http://tempuri.org/\""},
     .embrulho = RespostaDoisNiveis,
     .comoAbrasf = LoteSiamComoAbrasf,
     .esquemaProprio = "http://www.siam.com.br/nfse.xsd",
     .acaoPropria = AcaoSiam,
     .mensagem = MensagemSiam,
     .semConsultaRps = true},
    // The escaped message in Body of the bare operation element, the registry's namespace the envelope's
    // default, the operation as SOAPAction, the answer as the body itself; batches only asynchronously.
    {.nome = "NotaInteligente",
     .municipio = 9100322,
     .unidade = &kNotaInteligente200,
     .url = "https://notainteligente.teste/ws-homologacao",
     .diferencas = {"Cancelar = CancelarNfse | CancelarNfse | ",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceNotaInteligente200",
                     "ConsultarLote = ConsultarLoteRps | ConsultarLoteRps | ",
                     "DadosDoPar = Body",
                     "Escritor = TNFSeW_NotaInteligente200",
                     "GerarNFSe = GerarNfse | GerarNfse | ",
                     "Leitor = TNFSeR_NotaInteligente200",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "NameSpace = http://notainteligente.teste/homologacao",
                     "NameSpacePadraoNoEnvelope = sim",
                     "Provedor = TNFSeProviderNotaInteligente200",
                     "Recepcionar = RecepcionarLoteRps | RecepcionarLoteRps | ",
                     "RemoverCaracteresDesnecessarios",
                     "RemoverEspacosEntreTags",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "SemCabecalho = sim",
                     "SemTags = sim",
                     "Servicos.ConsultarFaixaNfse = não",
                     "Servicos.ConsultarRps = não",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "SubstituirNFSe = SubstituirNfse | SubstituirNfse | ",
                     "TagRetorno = "},
     .trechos = {"xmlns=\"http://notainteligente.teste/homologacao\"><soapenv:Header/><soapenv:Body><RecepcionarLoteRps>"
                 "<Body>&lt;EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;",
                 "&lt;TomadorServico&gt;"},
     .assinaturas = 2,
     .baseAcao = "",
     .embrulho = RespostaCitta,
     .modo = meLoteAssincrono,
     .mensagem = [](const std::string& e) { return EscapadaEm(e, "Body"); },
     .semConsultaRps = true},
    // The escaped header of its own and the escaped message in each .NET operation's parameter element,
    // answers under each operation's Result; batches only asynchronously, the RPS identified by its digits
    // and series, the declaration by nothing.
    {.nome = "SafeWeb",
     .municipio = 9100324,
     .unidade = &kSafeWeb200,
     .url = "https://safeweb.teste/homologacao/nfse.asmx",
     .diferencas = {"AcrescidoAntesDeAssinar = sim",
                     "CabecalhoDoPar = cabecalho",
                     "Cancelar = CancelarNfse | http://tempuri.org/CancelarNfse | CancelarNfseResult/CancelarNfseResposta | cancelarNfseEnvio",
                     "CancelarNFSe = sim",
                     "Cliente = TNFSeXWebserviceSafeWeb200",
                     "ConsultarLote = ConsultarLoteRps | http://tempuri.org/ConsultarLoteRps | ConsultarLoteRpsResult/ConsultarLoteRpsResposta | consultarLoteRpsEnvio",
                     "ConsultarNFSePorFaixa = ConsultarNfseFaixa | http://tempuri.org/ConsultarNfseFaixa | ConsultarNfseFaixaResult/ConsultarNfseFaixaResposta | consultarNfseFaixaEnvio",
                     "ConsultarNFSePorRps = ConsultarNfsePorRps | http://tempuri.org/ConsultarNfsePorRps | ConsultarNfsePorRpsResult/ConsultarNfseRpsResposta | consultarNfseRpsEnvio",
                     "DadosCabecalho = <CabecalhoEnvio versao=\"2\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2</versaoDados><TpAmb>2</TpAmb><Cnpj>usuario</Cnpj><CodigoIbge>9100324</CodigoIbge></CabecalhoEnvio>",
                     "DecodificarEntidades",
                     "Escritor = TNFSeW_SafeWeb200",
                     "Leitor = TNFSeR_SafeWeb200",
                     "LoteRps = sim",
                     "ModoEnvio = 1",
                     "NameSpace = http://tempuri.org/",
                     "NameSpacePadraoNoElemento = sim",
                     "Provedor = TNFSeProviderSafeWeb200",
                     "ProvedorProprio = sim",
                     "Recepcionar = RecepcionarLoteRps | http://tempuri.org/RecepcionarLoteRps | RecepcionarLoteRpsResult/EnviarLoteRpsResposta | enviarLoteRpsEnvio",
                     "RemoverDeclaracao",
                     "Rps = sim",
                     "RpsGerarNFSe = sim",
                     "RpsSubstituirNFSe = sim",
                     "Servicos.ConsultarServicoPrestado = não",
                     "Servicos.ConsultarServicoTomado = não",
                     "Servicos.EnviarLoteSincrono = não",
                     "Servicos.EnviarUnitario = não",
                     "SubstituirNFSe = SubstituirNfse | http://tempuri.org/SubstituirNfse | SubstituirNfseResult/SubstituirNfseResposta | substituirNfseEnvio",
                     "TagRetorno = ",
                     "XmlRps = http://www.abrasf.org.br/nfse.xsd | Rps | Rps"},
     .trechos = {"<RecepcionarLoteRps xmlns=\"http://tempuri.org/\"><cabecalho>&lt;CabecalhoEnvio versao=\"2\" "
                 "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;versaoDados&gt;2&lt;/versaoDados&gt;&lt;TpAmb&gt;2"
                 "&lt;/TpAmb&gt;&lt;Cnpj&gt;usuario&lt;/Cnpj&gt;&lt;CodigoIbge&gt;9100324&lt;/CodigoIbge&gt;"
                 "&lt;/CabecalhoEnvio&gt;</cabecalho><enviarLoteRpsEnvio>&lt;EnviarLoteRpsEnvio",
                 "&lt;InfDeclaracaoPrestacaoServico&gt;&lt;Rps Id=\"rps15A\"&gt;", "&lt;Aliquota&gt;5.00&lt;/Aliquota&gt;"},
     .assinaturas = 2,
     .baseAcao = "http://tempuri.org/",
     .datasComHora = true,
     .tagRetorno = "",
     .modo = meLoteAssincrono,
     .mensagem = MensagemSafeWeb,
     .grupoAssinadoRps = "Rps"},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

std::string EscaparTexto(std::string s);
std::string Escapar(std::string s) { return EscaparTexto(std::move(s)); }
std::string EscaparTexto(std::string s) {
  qv::text::TrocaTodos(s, "&", "&amp;");
  qv::text::TrocaTodos(s, "<", "&lt;");
  qv::text::TrocaTodos(s, ">", "&gt;");
  return s;
}

// The element an answer comes in: the system's tag, or where it has none the operation's "Result".
std::string Tag(const std::string& tag, const char* operacao) {
  return tag.empty() ? std::string(operacao) + "Result" : tag;
}

// A reply as the plain systems send it: the ABRASF answer escaped inside "outputXML" (or the system's tag).
std::string Resposta(const std::string& tag, const char* operacao, const std::string& abrasf) {
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><nfse:") +
         operacao + "Response xmlns:nfse=\"http://nfse.abrasf.org.br\"><" + Tag(tag, operacao) + ">" + Escapar(abrasf) +
         "</" + Tag(tag, operacao) + "></nfse:" + operacao + "Response></soap:Body></soap:Envelope>";
}

// The escaped data message of a request (in nfseDadosMsg, or in the one xml element), back to markup.
std::string Dados(const std::string& envelope) {
  if (envelope.find("<remessa>") != std::string::npos) return MensagemTecnos(envelope);
  const auto par = envelope.find("nfseDadosMsg>");
  if (const auto c = envelope.find("<![CDATA[", par == std::string::npos ? 0 : par); c != std::string::npos)
    return envelope.substr(c + 9, envelope.find("]]>", c) - c - 9);
  // The document itself as the body.
  if (envelope.find("nfseDadosMsg>") == std::string::npos && envelope.find("<xml>") == std::string::npos &&
      envelope.find("<username>") == std::string::npos) {
    const auto inicio = envelope.find("Body>") + 5;
    return envelope.substr(inicio, envelope.rfind("</soapenv:Body>") - inicio);
  }
  // As markup inside the operation element, before the user and password.
  if (const auto u = envelope.find("<username>"); u != std::string::npos) {
    const auto inicio = envelope.find('>', envelope.find('<', envelope.find("Body>") + 5)) + 1;
    return envelope.substr(inicio, u - inicio);
  }
  const std::string marca = envelope.find("nfseDadosMsg>") != std::string::npos ? "nfseDadosMsg>" : "<xml>";
  const auto i = envelope.find(marca) + marca.size();
  std::string d = envelope.substr(i, envelope.rfind("</", envelope.find(marca == "<xml>" ? "</xml>" : marca, i)) - i);
  qv::text::TrocaTodos(d, "&lt;", "<");
  qv::text::TrocaTodos(d, "&gt;", ">");
  qv::text::TrocaTodos(d, "&quot;", "\"");
  qv::text::TrocaTodos(d, "&amp;", "&");
  return d;
}

// The table's case of one unit, for the suites that hold only that system's own tests.
const Caso& CasoDe(const TDescricaoUnidade& unidade) {
  for (const auto& c : kCasos)
    if (c.unidade == &unidade) return c;
  throw std::logic_error("unidade sem caso na tabela: " + std::string(unidade.Provedor));
}
std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; }

// A request with its escaped signatures, which change with every run's key, cut to a mark.
class UnidadesPlanas : public ::testing::TestWithParam<Caso> {
 public:
  void SetUp() override {
    RegistrarUnidades();
    pasta = ssltest::PastaTemp() + "/planas-" + GetParam().nome;
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    ssltest::GravarArquivo(pasta + "/servicos.ini", kRegistro);
  }
  void TearDown() override { fs::remove_all(pasta); }
  void Preparar(TMotorNFSeX& c, int municipio) {
    const auto& cert = ssltest::Padrao();
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(pasta + "/servicos.ini");
    conf.Arquivos().SetPathSalvar(pasta);
    conf.Arquivos().Salvar = false;
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.WebServices().Salvar = false;
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    conf.Geral().Emitente.CNPJ = "11222333000181";
    conf.Geral().Emitente.InscMun = "12345";
    conf.Geral().Emitente.WSUser = "usuario";
    conf.Geral().Emitente.WSChaveAcesso = "chave-acesso";
    conf.Geral().Emitente.WSChaveAutoriz = "chave-autoriz";
    conf.Geral().Emitente.WSSenha = "s<nh&a";
    conf.Geral().Emitente.WSFraseSecr = "frase";
    // An asynchronous batch is queried by the test itself, so each request is the one the test sends.
    conf.Geral().ConsultaLoteAposEnvio = false;
    conf.Geral().SetCodigoMunicipio(municipio);
  }
  // The signature under the element named by Pai, checked by xmlsec1 with its references by Id attributes.
  bool AssinaturaConfere(const std::string& xml, const char* elemento, const std::string& pai) {
    const std::string arq = pasta + "/assinado-" + std::to_string(contador++) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    const std::string cmd = std::string("xmlsec1 --verify --insecure --id-attr:Id ") + elemento + " --id-attr:id " + elemento +
                            " --node-xpath \"//*[local-name()='" + pai + "']/*[local-name()='Signature']\" " + arq +
                            " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
  // The engine validates each request against the schemas under esquemas/<subpasta> before sending it.
  static void ValidarComEsquemas(Componente& c, const std::string& subpasta = "") {
    c.Configuracoes().Geral().MontarPathSchema = false;
    c.Configuracoes().Arquivos().SetPathSchemas(std::string(QV_ABRASF_DATA) + "/esquemas/" + subpasta);
    c.Provedor().GetConfigSchemas().Validar = true;
  }
  // No schema complaint (X800) among the alerts, and the reply read as a success.
  static void EsperarValidadoEAceito(const TNFSeEmiteResponse& e) {
    for (int i = 0; i < e.Alertas.Count(); ++i) EXPECT_NE(e.Alertas[i].Codigo, "X800") << e.Alertas[i].Descricao;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  }
  std::string pasta;
  int contador = 0;
};

TEST_P(UnidadesPlanas, IssuesQueriesCancelsAndReadsRejections) {
  const Caso& caso = GetParam();
  const auto Resposta = [&caso](const std::string&, const char* operacao, std::string abrasf) {
    qv::text::TrocaTodos(abrasf, "EnviarLoteRpsSincronoResposta", caso.respostaSincrona);
    // The batch's notes are read in the layout's date form whatever the system; its queries and
    // cancellation in the system's.
    if (caso.datas != Caso::Iso && std::string_view(operacao) != "RecepcionarLoteRpsSincrono") {
      const bool mes = caso.datas == Caso::MesPrimeiro;
      qv::text::TrocaTodos(abrasf, "2026-01-05T10:31:00", mes ? "01/05/2026" : "05/01/2026");
      qv::text::TrocaTodos(abrasf, "2026-01-06T09:00:00", mes ? "01/06/2026" : "06/01/2026");
    }
    return caso.embrulho ? caso.embrulho(operacao, abrasf)
                         : unidades_planas_teste::Resposta(caso.tagRetorno, operacao, abrasf);
  };
  Componente c;
  Preparar(c, caso.municipio);
  ASSERT_EQ(&c.Provedor().Descricao(), caso.unidade) << "the manager's row does not give this unit";
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  const bool assincrono = caso.modo == meLoteAssincrono;
  const bool unitario = caso.modo == meUnitario;
  const char* recepcao = assincrono ? "RecepcionarLoteRps" : unitario ? "GerarNfse" : "RecepcionarLoteRpsSincrono";
  if (assincrono) {
    // The protocol alone comes back; the notes are asked for afterwards.
    c.respostas.push_back(Resposta(caso.tagRetorno, recepcao, "<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote>"
                                   "<DataRecebimento>2026-01-05T10:31:00</DataRecebimento><Protocolo>P7</Protocolo>"
                                   "</EnviarLoteRpsResposta>"));
  } else {
    c.respostas.push_back(Resposta(caso.tagRetorno, recepcao, "<EnviarLoteRpsSincronoResposta><NumeroLote>7"
                                   "</NumeroLote><Protocolo>P7</Protocolo><ListaNfse>" + CompNfse("801", "15") +
                                   "</ListaNfse></EnviarLoteRpsSincronoResposta>"));
  }
  c.Emitir("7", caso.modo);
  const auto& e = c.WebService().Emite;
  EXPECT_EQ(e.Erros.Count(), 0) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].url, caso.url);
  EXPECT_EQ(c.envios[0].acao, caso.Acao(recepcao));
  // SOAP 1.2 names the action in the content type.
  EXPECT_EQ(c.envios[0].tipo, std::string(caso.tipo) + (std::string_view(caso.tipo) != "application/soap+xml"
                                                            ? std::string()
                                                            : ";action=\"" + c.envios[0].acao + "\""));
  for (const auto& t : caso.trechos) EXPECT_THAT(c.envios[0].dados, HasSubstr(t));
  const std::string dados = caso.Mensagem(c.envios[0].dados);
  int assinaturas = 0;
  for (auto i = dados.find("<Signature "); i != std::string::npos; i = dados.find("<Signature ", i + 1)) ++assinaturas;
  EXPECT_EQ(assinaturas, caso.assinaturas) << dados;
  if (caso.assinaturas > 1 || caso.soLoteAssinado)
    EXPECT_TRUE(AssinaturaConfere(dados, "LoteRps", assincrono ? "EnviarLoteRpsEnvio" : "EnviarLoteRpsSincronoEnvio"))
        << dados;
  if (caso.assinaturas > 0 && !caso.soLoteAssinado && !caso.rpsAssinadoInteiro)
    EXPECT_TRUE(AssinaturaConfere(dados, caso.grupoAssinadoRps, caso.paiDaAssinaturaRps)) << dados;
  if (caso.rpsAssinadoInteiro) {
    // The RPS was signed as a document of its own, before it went into the batch.
    const auto i = dados.find("<Rps><InfDeclaracaoPrestacaoServico");
    const auto f = dados.find("</Rps></ListaRps>");
    ASSERT_TRUE(i != std::string::npos && f != std::string::npos) << dados;
    std::string rps = dados.substr(i, f + 6 - i);
    rps.insert(4, " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
    EXPECT_TRUE(AssinaturaConfere(rps, "InfDeclaracaoPrestacaoServico", "Rps")) << rps;
  }
  {
    // The batch as sent holds to the written ABRASF v2 schema, its dates read as the system takes them.
    const std::string arq = pasta + "/lote.xml";
    std::string lote = caso.datasComHora ? std::regex_replace(dados, std::regex("(<(DataEmissao|Competencia)>"
                                                                               "[0-9-]{10})T[0-9:]{8}<"), "$1<")
                                          : dados;
    if (caso.comoAbrasf) lote = caso.comoAbrasf(lote);
    ssltest::GravarArquivo(arq, lote);
    const std::string cmd = "xmllint --noout --schema " + std::string(QV_ABRASF_DATA) + "/esquemas/" +
                            (caso.variante ? std::string(caso.variante) + "/" : std::string()) + "nfse.xsd " + arq +
                            " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << dados;
  }
  // The whole request against the reviewed text; QV_UPDATE_GOLDEN=1 rewrites it for review.
  const std::string golden = std::string(QV_ABRASF_DATA) + "/pedidos/" + std::string(caso.unidade->Provedor) + "-Emissao.xml";
  const std::string pedido = SemAssinaturas(c.envios[0].dados);
  if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << pedido;
  EXPECT_EQ(pedido, Ler(golden)) << golden;
  EXPECT_TRUE(e.Sucesso);
  // A single note comes back without a protocol.
  if (!unitario) EXPECT_EQ(e.Protocolo, "P7");
  if (!assincrono) {
    EXPECT_EQ(e.NumeroNota, "801");
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>801</Numero>"));
  }

  if (caso.semConsultaRps) {
    const auto antes = c.envios.size();
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    EXPECT_EQ(c.envios.size(), antes);
    ASSERT_GE(q.Erros.Count(), 1);
    EXPECT_EQ(q.Erros[0].Codigo, "X001");
    EXPECT_FALSE(q.Sucesso);
  } else {
  c.respostas.push_back(Resposta(caso.tagRetorno, "ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + CompNfse("801", "15") +
                                                            "</ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& q = c.WebService().ConsultaNFSeporRps;
  EXPECT_EQ(c.envios.back().acao, caso.Acao("ConsultarNfsePorRps"));
  EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "");
  EXPECT_EQ(q.NumeroNota, "801");
  }

  c.respostas.push_back(Resposta(caso.tagRetorno, "CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                                 "<Confirmacao><DataHora>2026-01-06T09:00:00</DataHora></Confirmacao>"
                                                 "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>"));
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.SerieNFSe = "1";
  canc.CodCancelamento = "2";
  canc.CodVerificacao = "V801";
  canc.MotCancelamento = GetParam().motivoCancelamento;
  const auto antes = c.envios.size();
  c.CancelarNFSe(canc);
  const auto& rc = c.WebService().CancelaNFSe;
  if (caso.semCancelamento) {
    EXPECT_EQ(c.envios.size(), antes);
    ASSERT_GE(rc.Erros.Count(), 1);
    EXPECT_EQ(rc.Erros[0].Codigo, "X001");
    EXPECT_FALSE(rc.Sucesso);
    c.respostas.clear();
  }
  if (!caso.semCancelamento) {
  ASSERT_GT(c.envios.size(), antes);
  EXPECT_EQ(c.envios[antes].acao, caso.Acao("CancelarNfse"));
  if (caso.assinaturas && !caso.cancelamentoSemAssinatura)
    EXPECT_TRUE(AssinaturaConfere(caso.Mensagem(c.envios[antes].dados), "InfPedidoCancelamento", "Pedido"));
  if (caso.cancelamentoSemAssinatura) EXPECT_EQ(c.envios[antes].dados.find("Signature"), std::string::npos);
  EXPECT_TRUE(rc.Sucesso) << (rc.Erros.Count() ? rc.Erros[0].Descricao : "");
  EXPECT_EQ(rc.RetCancelamento->Situacao, caso.cancelamentoSemSituacao ? "" : "Cancelado");
  }

  // A rejection with an accented message: the municipality's code and text, no success.
  if (caso.semConsultaRps) {
    c.respostas.push_back(Resposta(caso.tagRetorno, "CancelarNfse", "<CancelarNfseResposta><ListaMensagemRetorno>"
                                                   "<MensagemRetorno><Codigo>E160</Codigo><Mensagem>RPS não "
                                                   "encontrado</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                                   "</CancelarNfseResposta>"));
    c.CancelarNFSe(canc);
    const auto& rj = c.WebService().CancelaNFSe;
    ASSERT_GE(rj.Erros.Count(), 1);
    EXPECT_EQ(rj.Erros[0].Codigo, "E160");
    EXPECT_EQ(rj.Erros[0].Descricao, "RPS não encontrado");
    EXPECT_FALSE(rj.Sucesso);
    return;
  }
  c.respostas.push_back(Resposta(caso.tagRetorno, "ConsultarNfsePorRps", "<ConsultarNfseRpsResposta><ListaMensagemRetorno>"
                                                        "<MensagemRetorno><Codigo>E160</Codigo><Mensagem>RPS não "
                                                        "encontrado</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                                        "</ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("99", "A", "1");
  const auto& rr = c.WebService().ConsultaNFSeporRps;
  ASSERT_GE(rr.Erros.Count(), 1);
  EXPECT_EQ(rr.Erros[0].Codigo, "E160");
  EXPECT_EQ(rr.Erros[0].Descricao, caso.semAcentos ? "RPS nao encontrado" : "RPS não encontrado");
  EXPECT_FALSE(rr.Sucesso);
}

// A plain unit's settings are the layout's but for the values its description states.
// Without Id references a signature's empty URI means the whole document it sits in (XML-DSig,
// "same-document reference"): an RPS signed as a document of its own no longer verifies once placed in the
// single note's request. Every unit that sends a single note without Id references has its request signed
// once, and that signature verifies where it stands (xmlsec1).
TEST_P(UnidadesPlanas, ASingleNoteWithoutIdReferencesHasOneSignatureThatVerifies) {
  const Caso& caso = GetParam();
  Componente c;
  Preparar(c, caso.municipio);
  auto& p = c.Provedor();
  const auto& a = p.GetConfigAssinar();
  if (a.IncluirURI || !p.GetConfigGeral().ServicosDisponibilizados().EnviarUnitario ||
      !(a.RpsGerarNFSe || a.LoteGerarNFSe))
    return;
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(c.envios.size(), 1u) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  const std::string dados = caso.Mensagem(c.envios[0].dados);
  int assinaturas = 0;
  for (auto i = dados.find("<Signature "); i != std::string::npos; i = dados.find("<Signature ", i + 1)) ++assinaturas;
  EXPECT_EQ(assinaturas, 1) << dados;
  EXPECT_THAT(dados, HasSubstr("<Reference URI=\"\">")) << dados;
  const std::string arq = pasta + "/unitaria.xml";
  ssltest::GravarArquivo(arq, dados);
  EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --node-xpath \"//*[local-name()='Signature']\" " + arq +
                         " >/dev/null 2>&1").c_str()),
            0)
      << dados;
}

TEST_P(UnidadesPlanas, SettingsDifferFromTheLayoutsOnlyInTheUnitsValues) {
  const Caso& caso = GetParam();
  Componente unidade, base;
  base.fixa = &kBase;
  Preparar(unidade, caso.municipio);
  Preparar(base, caso.municipio);
  const auto linhas = [](const std::string& t) {
    std::set<std::string> r;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) r.insert(l);
    return r;
  };
  const auto u = linhas(Retrato(unidade.Provedor())), b = linhas(Retrato(base.Provedor()));
  std::set<std::string> proprias;
  for (const auto& l : u)
    if (!b.contains(l)) proprias.insert(l);
  // A unit in a schema of its own moves every message namespace and schema to it: the snapshot holds those.
  if (caso.esquemaProprio) std::erase_if(proprias, [&](const std::string& l) { return l.find(caso.esquemaProprio) != std::string::npos; });
  EXPECT_EQ(proprias, caso.diferencas);
  const std::string nome = std::string(QV_ABRASF_DATA) + "/retratos/" + std::string(caso.unidade->Provedor) + ".txt";
  if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(nome, std::ios::binary) << Retrato(unidade.Provedor());
  EXPECT_EQ(Retrato(unidade.Provedor()), Ler(nome)) << nome;
}

// A foreign taker: the layout writes its country code, a unit that drops it writes none anywhere.
TEST_P(UnidadesPlanas, CountryCodeOfAForeignTaker) {
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Tomador.Endereco.CodigoMunicipio = "9999999";
  n.Tomador.Endereco.CodigoPais = 249;
  c.Emitir("8", GetParam().modo);
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(GetParam().Mensagem(c.envios[0].dados).find("<CodigoPais>") != std::string::npos, !GetParam().semCodigoPais)
      << c.envios[0].dados;
}

// A zero rate: the layout leaves it out; some systems want it from a Simples Nacional provider, some always.
TEST_P(UnidadesPlanas, ZeroRateOfASimplesNacionalProvider) {
  Componente c;
  Preparar(c, GetParam().municipio);
  for (const auto optante : {snSim, snNao}) {
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.OptanteSimplesNacional = optante;
    n.Servico.Valores.Aliquota = 0;
    c.Emitir("9", GetParam().modo);
    ASSERT_FALSE(c.envios.empty());
    EXPECT_EQ(Dados(c.envios.back().dados).find("<Aliquota>") != std::string::npos,
              GetParam().aliquotaZero == Caso::Sempre || (optante == snSim && GetParam().aliquotaZero == Caso::DoSimples))
        << (optante == snSim ? "optante" : "não optante");
    c.NotasFiscais().Clear();
  }
}

// eReceita's namespace and SOAPAction base both follow the environment.
class UnidadeeReceita : public UnidadesPlanas {};
TEST_P(UnidadeeReceita, EnvironmentSwitchesNamespaceAndActionBase) {
  for (const auto& [ambiente, host] : {std::pair{dfeConversao::taProducao, "nfse"},
                                       std::pair{dfeConversao::taHomologacao, "homologacao"}}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string base = std::string("https://") + host + ".ereceita.net.br/";
    EXPECT_EQ(c.envios[0].acao, base + "ConsultarNfsePorRps");
    EXPECT_THAT(c.envios[0].dados, HasSubstr("xmlns:nfs=\"" + base + "soap/NfseWebService\""));
    EXPECT_THAT(c.envios[0].dados, HasSubstr("<nfs:ConsultarNfsePorRpsRequest><nfs:nfseCabecMsg>"));
  }
}
// The services-rendered query eReceita does not offer goes nowhere and says so.
TEST_P(UnidadeeReceita, ServicesRenderedQueryIsNotOffered) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSeServicoPrestadoPorNumero("1");
  const auto& r = c.WebService().ConsultaNFSe;
  ASSERT_EQ(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X001");
  EXPECT_EQ(r.Erros[0].Descricao, "Serviço não implementado pelo Provedor.");
  EXPECT_FALSE(r.Sucesso);
  EXPECT_TRUE(c.envios.empty());
}

// GovDigital's own cases, on its test municipalities.
class UnidadeGovDigital : public UnidadesPlanas {};

// GovDigital writes a rate as a fraction of one, whether given as a percentage or already as a fraction,
// unless the municipality says "NaoDividir100", where it goes as a percentage.
TEST_P(UnidadeGovDigital, RateIsAFractionUnlessTheMunicipalitySaysOtherwise) {
  struct Aliquota {
    int municipio;
    double valor;
    const char* escrito;
  };
  for (const auto& a : {Aliquota{9100007, 2, "0.0200"}, Aliquota{9100007, 0.05, "0.0500"},
                        Aliquota{9100008, 2, "0.0200"}, Aliquota{9100010, 2, "2.0000"},
                        Aliquota{9100010, 0.05, "5.0000"}}) {
    SCOPED_TRACE(std::to_string(a.municipio) + " " + std::to_string(a.valor));
    Componente c;
    Preparar(c, a.municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.Aliquota = a.valor;
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(c.envios[0].dados, HasSubstr(std::string("&lt;Aliquota&gt;") + a.escrito + "&lt;/Aliquota&gt;"));
  }
}

// DeISS writes ValorIss always, even zero, and never where the municipality's "NaoGerarTag" names it.
class UnidadeDeISS : public UnidadesPlanas {};
TEST_P(UnidadeDeISS, ValorIssUnlessTheMunicipalityLeavesItOut) {
  for (const auto& [municipio, escrito] : {std::pair{9100012, true}, std::pair{9100013, false},
                                           std::pair{9100014, false}}) {
    SCOPED_TRACE(municipio);
    Componente c;
    Preparar(c, municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.ValorIss = Currency::FromInt(0);
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(c.envios[0].dados.find("&lt;ValorIss&gt;0.00&lt;/ValorIss&gt;") != std::string::npos, escrito);
    if (!escrito) EXPECT_EQ(c.envios[0].dados.find("ValorIss&gt;"), std::string::npos);
  }
}

// Namespace and SOAPAction base follow the registry of the environment set at the call; with no SOAPAction
// base there the action is the bare operation name.
TEST_P(UnidadeDeISS, RegistrySetOfTheEnvironmentAtEachCall) {
  struct Chamada {
    int municipio;
    decltype(dfeConversao::taProducao) ambiente;
    const char *acao, *nameSpace;
  };
  for (const auto& k :
       {Chamada{9100012, dfeConversao::taProducao, "http://deiss.teste/producao/acao/ConsultarNfsePorRps",
                "http://deiss.teste/producao/ws"},
        Chamada{9100012, dfeConversao::taHomologacao, "http://deiss.teste/homologacao/acao/ConsultarNfsePorRps",
                "http://deiss.teste/homologacao/ws"},
        Chamada{9100013, dfeConversao::taHomologacao, "ConsultarNfsePorRps", "http://deiss.teste/homologacao/ws"}}) {
    SCOPED_TRACE(k.acao);
    Componente c;
    Preparar(c, k.municipio);
    c.Configuracoes().WebServices().Ambiente = k.ambiente;
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_FALSE(c.envios.empty());
    EXPECT_EQ(c.envios.back().acao, k.acao);
    EXPECT_THAT(c.envios.back().dados, HasSubstr(std::string("xmlns:tns=\"") + k.nameSpace + "\""));
  }
}

// Desenvolve signs its queries by batch and by RPS, sends no header, and offers no range or services query.
class UnidadeDesenvolve : public UnidadesPlanas {};
TEST_P(UnidadeDesenvolve, QueriesGoSignedAndTheRangeQueryIsNotOffered) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorRps("15", "A", "1");
  c.ConsultarLoteRps("P7", "7");
  ASSERT_EQ(c.envios.size(), 2u);
  for (const auto& [envio, raiz] : {std::pair{c.envios[0], "ConsultarNfseRpsEnvio"},
                                    std::pair{c.envios[1], "ConsultarLoteRpsEnvio"}}) {
    SCOPED_TRACE(raiz);
    EXPECT_EQ(envio.acao, "");
    EXPECT_EQ(envio.dados.find("cabecalho"), std::string::npos);
    const std::string d = Dados(envio.dados);
    EXPECT_THAT(d, HasSubstr("<Signature "));
    EXPECT_TRUE(AssinaturaConfere(d, raiz, raiz)) << d;
  }
  c.envios.clear();
  for (const auto& [nome, chamar] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"faixa", [&] { c.ConsultarNFSePorFaixa("1", "5"); }},
           {"prestado", [&] { c.ConsultarNFSeServicoPrestadoPorNumero("1"); }}}) {
    SCOPED_TRACE(nome);
    chamar();
    const auto& r = c.WebService().ConsultaNFSe;
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "X001");
    EXPECT_EQ(r.Erros[0].Descricao, "Serviço não implementado pelo Provedor.");
    EXPECT_FALSE(r.Sucesso);
  }
  EXPECT_TRUE(c.envios.empty());
}

// Etherium's two generations are independent classes building different envelopes; 2.02 has none.
class UnidadeEtherium : public UnidadesPlanas {};
TEST_P(UnidadeEtherium, Generations203And204BuildDifferentEnvelopes) {
  Componente c203, c204;
  Preparar(c203, 9100017);
  Preparar(c204, 9100016);
  ASSERT_EQ(&c203.Provedor().Descricao(), &kEtherium203);
  ASSERT_EQ(&c204.Provedor().Descricao(), &kEtherium204);
  c203.ConsultarNFSePorRps("15", "A", "1");
  c204.ConsultarNFSePorRps("15", "A", "1");
  ASSERT_EQ(c203.envios.size(), 1u);
  ASSERT_EQ(c204.envios.size(), 1u);
  const std::string& e203 = c203.envios[0].dados;
  const std::string& e204 = c204.envios[0].dados;
  EXPECT_THAT(e203, HasSubstr("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                              "xmlns=\"http://www.etherium.com.br/nfse/ws/\">"));
  EXPECT_THAT(e203, HasSubstr("<ConsultarNfsePorRps><nfseCabecMsg>&lt;cabecalho versao=\"2.03\" "
                              "xmlns=\"http://www.etherium.com.br/nfse/ws/\"&gt;"));
  EXPECT_EQ(c203.envios[0].acao, "http://www.etherium.com.br/nfse/ws/ConsultarNfsePorRps");
  EXPECT_THAT(e204, HasSubstr("xmlns:ws=\"http://etherium.teste/homologacao/ws\""));
  EXPECT_THAT(e204, HasSubstr("<ws:ConsultarNfsePorRps><xml>&lt;ConsultarNfseRpsEnvio"));
  EXPECT_EQ(e204.find("cabecalho"), std::string::npos);
  EXPECT_EQ(c204.envios[0].acao, "http://etherium.teste/homologacao/ws#ConsultarNfsePorRps");
  // The services queries only the 2.04 generation offers stop before the wire in 2.03.
  c203.ConsultarNFSeServicoPrestadoPorNumero("1");
  const auto& r = c203.WebService().ConsultaNFSe;
  ASSERT_EQ(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X001");
  EXPECT_EQ(c203.envios.size(), 1u);
  c204.ConsultarNFSeServicoPrestadoPorNumero("1");
  EXPECT_EQ(c204.envios.size(), 2u);
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c203, proEtherium, ve202), nullptr);
  Componente c202;
  Preparar(c202, 9100018);
  EXPECT_EQ(c202.Provider(), nullptr);
}

// Etherium 2.03 answers with dates month first, and its synchronous batch under the asynchronous reply's
// name, which is read once renamed.
TEST_P(UnidadeEtherium, Generation203ReadsMonthFirstDatesAndItsSynchronousReply) {
  Componente c;
  Preparar(c, 9100017);
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  c.respostas.push_back(Resposta("", "RecepcionarLoteRpsSincrono", "<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote>"
                                 "<Protocolo>P7</Protocolo><ListaNfse>" + CompNfse("801", "15") +
                                 "</ListaNfse></EnviarLoteRpsResposta>"));
  c.Emitir("7", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  EXPECT_EQ(e.NumeroNota, "801");
  EXPECT_EQ(e.Protocolo, "P7");
  std::string nota = CompNfse("801", "15");
  qv::text::TrocaTodos(nota, "2026-01-05T10:31:00", "12/01/2024");
  c.respostas.push_back(Resposta("", "ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + nota +
                                 "</ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& q = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "");
  EXPECT_EQ(q.Data, dfe::EncodeDate(2024, 12, 1));
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().DataEmissao, dfe::EncodeDate(2024, 12, 1));
  c.respostas.push_back(Resposta("", "CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                 "<Confirmacao><DataHora>12/01/2024</DataHora></Confirmacao></NfseCancelamento>"
                                 "</RetCancelamento></CancelarNfseResposta>"));
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  const auto& rc = c.WebService().CancelaNFSe;
  EXPECT_TRUE(rc.Sucesso) << (rc.Erros.Count() ? rc.Erros[0].Descricao : "");
  EXPECT_EQ(rc.RetCancelamento->DataHora, dfe::EncodeDate(2024, 12, 1));
}

// Adm's credentials go into the batch and the cancellation before they are signed: each signature the
// system checks covers them, the RPS's own signature is untouched. A unitary issue carries none, and a
// missing credential stops the service before anything is sent.
class UnidadeAdm : public UnidadesPlanas {};
TEST_P(UnidadeAdm, CredentialsTravelInsideTheSignedMessages) {
  const std::string credenciais = "<Key>chave-acesso</Key><Auth>chave-autoriz</Auth><RequestId>usuario</RequestId>";
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meLoteAssincrono);
  ASSERT_GE(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].acao, "");
  const std::string lote = Dados(c.envios[0].dados);
  EXPECT_THAT(lote, HasSubstr(credenciais + "<QuantidadeRps>"));
  EXPECT_THAT(lote, HasSubstr("<Resposta>1</Resposta><ListaRps>"));
  EXPECT_LT(lote.find(credenciais), lote.find("<Signature "));
  EXPECT_TRUE(AssinaturaConfere(lote, "LoteRps", "EnviarLoteRpsEnvio")) << lote;
  EXPECT_TRUE(AssinaturaConfere(lote, "InfDeclaracaoPrestacaoServico", "Rps")) << lote;

  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  canc.CodVerificacao = "V801";
  canc.MotCancelamento = GetParam().motivoCancelamento;
  const auto antes = c.envios.size();
  c.CancelarNFSe(canc);
  ASSERT_GT(c.envios.size(), antes);
  const std::string pedido = Dados(c.envios[antes].dados);
  EXPECT_THAT(pedido, HasSubstr(credenciais + "<CodigoMunicipio>"));
  EXPECT_TRUE(AssinaturaConfere(pedido, "InfPedidoCancelamento", "Pedido")) << pedido;

  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_THAT(c.envios.back().dados, HasSubstr("<nfse:ConsultarNfseRpsRequest xmlns:nfse="));
  EXPECT_THAT(Dados(c.envios.back().dados), HasSubstr(credenciais + "</Prestador>"));

  c.NotasFiscais().Clear();
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("8", meUnitario);
  EXPECT_THAT(c.envios.back().dados, HasSubstr("<nfse:GerarNfseRequest xmlns:nfse="));
  EXPECT_EQ(c.envios.back().dados.find("Key&gt;"), std::string::npos);
}

TEST_P(UnidadeAdm, AMissingCredentialStopsTheServiceNamingTheFirst) {
  struct Falta {
    const char *usuario, *acesso, *autoriz, *codigo;
  };
  for (const auto& f : {Falta{"", "", "k", "X119"}, Falta{"u", "", "", "X124"}, Falta{"u", "a", "", "X125"}}) {
    SCOPED_TRACE(f.codigo);
    Componente c;
    Preparar(c, GetParam().municipio);
    auto& e = c.Configuracoes().Geral().Emitente;
    e.WSUser = f.usuario;
    e.WSChaveAcesso = f.acesso;
    e.WSChaveAutoriz = f.autoriz;
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, f.codigo);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(c.envios.empty());
  }
}

// AEG's rewrap: the range query's content goes under the name the system gives it, the keys it requires
// go in a security block (none set, nothing goes), and every Resultado of an answer is one error, in order.
class UnidadeAEG : public UnidadesPlanas {};
TEST_P(UnidadeAEG, RewrapsEachRequestAndReadsEveryResultadoAsAnError) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorFaixa("801", "805");
  ASSERT_EQ(c.envios.size(), 1u);
  const std::string faixa = Dados(c.envios[0].dados);
  EXPECT_THAT(faixa, HasSubstr("<ConsultarNfsePorFaixaEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Prestador>"));
  EXPECT_THAT(faixa, HasSubstr("<NumeroNfseInicial>801</NumeroNfseInicial>"));
  EXPECT_THAT(faixa, HasSubstr("<VersaoMetodo>ConsultarNfsePorFaixaEnvio</VersaoMetodo>"));
  EXPECT_EQ(faixa.find("ConsultarNfseFaixaEnvio"), std::string::npos);

  // The system requires its keys: without them nothing is built or sent.
  auto& e = c.Configuracoes().Geral().Emitente;
  const std::string acesso = e.WSChaveAcesso, autoriz = e.WSChaveAutoriz;
  e.WSChaveAcesso.clear();
  e.WSChaveAutoriz.clear();
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(c.envios.size(), 1u);
  ASSERT_GE(c.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X124");
  e.WSChaveAcesso = acesso;
  e.WSChaveAutoriz = autoriz;
  c.respostas.push_back(RespostaAEG("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta><ListaMensagemRetorno>"
                                    "<MensagemRetorno><Codigo>A1</Codigo><Mensagem>Primeiro</Mensagem></MensagemRetorno>"
                                    "<MensagemRetorno><Codigo>A2</Codigo><Mensagem>Segundo</Mensagem></MensagemRetorno>"
                                    "</ListaMensagemRetorno></ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  ASSERT_EQ(c.envios.size(), 2u);
  EXPECT_THAT(Dados(c.envios[1].dados),
              HasSubstr("<MetodoInfo><Seguranca><ChaveAcesso>" + acesso + "</ChaveAcesso><ChaveAutorizacao>" + autoriz +
                        "</ChaveAutorizacao>"
                        "</Seguranca><Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>ConsultarNfseRpsEnvio"));
  // The reader adds its own for the missing note after the two.
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_GE(r.Erros.Count(), 2);
  EXPECT_EQ(r.Erros[0].Codigo, "A1");
  EXPECT_EQ(r.Erros[0].Descricao, "Primeiro");
  EXPECT_EQ(r.Erros[1].Codigo, "A2");
  EXPECT_FALSE(r.Sucesso);
}

// Fiorilli's batch number goes as a plain integer, and a municipality whose "Assinar" parameter holds
// "NaoAssinar", in any case, gets everything unsigned.
class UnidadeFiorilli : public UnidadesPlanas {};
TEST_P(UnidadeFiorilli, BatchNumberAsAnIntegerAndSigningByTheMunicipality) {
  for (const auto& [lote, escrito] : {std::pair{" 007 ", "7"}, std::pair{"ABC", "0"}}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir(lote, meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(Dados(c.envios[0].dados), HasSubstr(std::string("<NumeroLote>") + escrito + "</NumeroLote>"));
  }
  Componente c;
  Preparar(c, 9100024);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meLoteSincrono);
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].dados.find("<Signature"), std::string::npos);
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<username>usuario</username>"));
}

// No GovDigital class serves 2.02.
TEST_P(UnidadeGovDigital, Version202HasNoProvider) {
  Componente c;
  Preparar(c, 9100008);
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proGovDigital, ve202), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proGovDigital, ve201), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeeReceita, ::testing::Values(CasoDe(keReceita202)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeGovDigital, ::testing::Values(CasoDe(kGovDigital200)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeDeISS, ::testing::Values(CasoDe(kDeISS203)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeDesenvolve, ::testing::Values(CasoDe(kDesenvolve203)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeEtherium, ::testing::Values(CasoDe(kEtherium203)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeAdm, ::testing::Values(CasoDe(kAdm201)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeAEG, ::testing::Values(CasoDe(kAEG202)), NomeDoCaso);

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeFiorilli, ::testing::Values(CasoDe(kFiorilli200)), NomeDoCaso);

class UnidadeCoplan : public UnidadesPlanas {};
// Coplan writes the retention responsible only on a note whose ISS is retained, and the pair's namespace
// follows the environment.
TEST_P(UnidadeCoplan, RetentionResponsibleOnlyWithRetainedIssAndThePairsNamespaceByEnvironment) {
  for (const auto& [retido, ambiente, ns] :
       {std::tuple{stRetencao, dfeConversao::taProducao, "Tributario_PRODUCAO_FULL"},
        std::tuple{stNormal, dfeConversao::taHomologacao, "TributarioGx16New"}}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.IssRetido = retido;
    n.Servico.ResponsavelRetencao = rtTomador;
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(Dados(c.envios[0].dados).find("<ResponsavelRetencao>") != std::string::npos, retido == stRetencao)
        << c.envios[0].dados;
    EXPECT_THAT(c.envios[0].dados, HasSubstr(std::string("xmlns:trib=\"Tributario\" xmlns:trib1=\"") + ns + "\">"));
  }
}

// The document in the answer's CDATA may bring its own declaration: it is read all the same.
TEST_P(UnidadeCoplan, AnAnswersDocumentWithItsOwnDeclarationIsRead) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.respostas.push_back(RespostaCoplan("Consultarnfseporrps",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ConsultarNfseRpsResposta>" +
                                           CompNfse("801", "15") + "</ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "");
  EXPECT_EQ(r.NumeroNota, "801");
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeCoplan, ::testing::Values(CasoDe(kCoplan201)), NomeDoCaso);

// ABase takes only the asynchronous batch: the other modes stop before anything is sent.
class UnidadeABase : public UnidadesPlanas {};
TEST_P(UnidadeABase, OnlyTheAsynchronousBatchIsOffered) {
  for (const auto modo : {meLoteSincrono, meUnitario}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    EXPECT_EQ(c.Provedor().ConfigGeral().ModoEnvio, meLoteAssincrono);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", modo);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, "X001");
    EXPECT_FALSE(e.Sucesso);
    EXPECT_TRUE(c.envios.empty());
  }
}

// The query by RPS: a cancellation read from its confirmation (none, nothing stored), and the local note
// found by the RPS named directly under InfNfse, never by one inside the declaration.
TEST_P(UnidadeABase, QueryByRpsReadsTheCancellationAndFindsTheNoteByTheRpsUnderInfNfse) {
  const std::string rpsNaNota = "<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>";
  const auto nota = [&](const std::string& cancelamento, bool rpsSobInfNfse) {
    std::string comp = CompNfse("801", "15");
    if (rpsSobInfNfse) qv::text::TrocaTodos(comp, "</DataEmissao>", "</DataEmissao>" + rpsNaNota);
    qv::text::TrocaTodos(comp, "</Nfse>", "</Nfse>" + cancelamento);
    return comp;
  };
  const std::string confirmada = "<NfseCancelamento><Confirmacao><DataHora>2026-01-06T09:00:00</DataHora>"
                                 "</Confirmacao></NfseCancelamento>";
  struct Leitura {
    const char* nome;
    std::string comp;
    bool guardada;
    const char* situacao;
    dfe::TDateTime dataCanc;
  };
  for (const auto& l : {Leitura{"cancelada", nota(confirmada, true), true, "Nota Cancelada",
                                dfe::EncodeDateTime(2026, 1, 6, 9, 0, 0)},
                        Leitura{"sem data", nota("<NfseCancelamento><ConfirmacaoCancelamento/></NfseCancelamento>", true),
                                true, "", 0},
                        Leitura{"sem confirmação", nota("<NfseCancelamento/>", true), false, "", 0},
                        Leitura{"rps na declaração", nota("", false), false, "", 0}}) {
    SCOPED_TRACE(l.nome);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.respostas.push_back(RespostaABase("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + l.comp +
                                                                   "</ConsultarNfseRpsResposta>"));
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "");
    EXPECT_EQ(r.DescSituacao, l.situacao);
    EXPECT_EQ(r.DataCanc, l.dataCanc);
    ASSERT_EQ(c.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.NotasFiscais()[0].XmlNfse().find("<Numero>801</Numero>") != std::string::npos, l.guardada)
        << c.NotasFiscais()[0].XmlNfse();
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeABase, ::testing::Values(CasoDe(kABase201)), NomeDoCaso);

// Actcon takes namespaces, action and schema folder from the registry set of the environment.
class UnidadeActcon : public UnidadesPlanas {};
TEST_P(UnidadeActcon, EnvironmentSwitchesNamespacesActionAndSchemaFolder) {
  for (const auto& [ambiente, nome, pasta] : {std::tuple{dfeConversao::taProducao, "producao", "/9100028/Producao/"},
                                              std::tuple{dfeConversao::taHomologacao, "homologacao",
                                                         "/9100028/Homologacao/"}}) {
    SCOPED_TRACE(nome);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    c.SetProvider();
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string base = std::string("http://actcon.teste/") + nome;
    EXPECT_EQ(c.envios[0].url, std::string("https://actcon.teste/") + nome);
    EXPECT_EQ(c.envios[0].acao, base + "/ws/ConsultarNfsePorRps");
    EXPECT_THAT(c.envios[0].dados, HasSubstr("<nfse:ConsultarNfsePorRpsRequest xmlns:nfse=\"" + base + "/ws\">"));
    EXPECT_THAT(Dados(c.envios[0].dados), HasSubstr("<ConsultarNfseRpsEnvio xmlns=\"" + base + "/nfse.xsd\">"));
    const std::string esquemas = c.Provedor().GetSchemaPath();
    EXPECT_TRUE(esquemas.ends_with(std::string("Actcon/2.02") + pasta)) << esquemas;
  }
}

// The emission date: a date in 2.01, date and time in 2.02 unless the municipality says "Date"; the taker
// group's name by version; and no provider for another version.
TEST_P(UnidadeActcon, EmissionDateAndTakerByVersionAndParameter) {
  for (const auto& [municipio, data, tomador] : {std::tuple{9100029, "2026-01-05<", "<TomadorServico>"},
                                                 std::tuple{9100028, "2026-01-05T10:30:00<", "<Tomador>"},
                                                 std::tuple{9100030, "2026-01-05<", "<Tomador>"}}) {
    SCOPED_TRACE(municipio);
    Componente c;
    Preparar(c, municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string d = Dados(c.envios[0].dados);
    EXPECT_THAT(d, HasSubstr(std::string("<DataEmissao>") + data));
    EXPECT_THAT(d, HasSubstr(tomador));
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  for (const auto v : {ve200, ve203, ve204}) EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proActcon, v), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeActcon, ::testing::Values(CasoDe(kActcon202)), NomeDoCaso);

// Asten's token closes the provider identification of each query and follows the registration in the
// cancellation; a services-taken query without a Prestador carries none, and an empty key an empty token.
class UnidadeAsten : public UnidadesPlanas {};
TEST_P(UnidadeAsten, TheTokenGoesInEveryProviderIdentification) {
  const std::string im = "<InscricaoMunicipal>12345</InscricaoMunicipal>";
  Componente c;
  Preparar(c, GetParam().municipio);
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  struct Pedido {
    const char* nome;
    std::function<void()> chamar;
    std::string trecho;
  };
  for (const auto& p : {Pedido{"rps", [&] { c.ConsultarNFSePorRps("15", "A", "1"); },
                               im + "<Token>chave-autoriz</Token></Prestador>"},
                        Pedido{"lote", [&] { c.ConsultarLoteRps("P7", "7"); }, im + "<Token>chave-autoriz</Token></Prestador>"},
                        Pedido{"faixa", [&] { c.ConsultarNFSePorFaixa("1", "5"); },
                               im + "<Token>chave-autoriz</Token></Prestador><Faixa>"},
                        Pedido{"cancelamento", [&] { c.CancelarNFSe(canc); },
                               im + "<Token>chave-autoriz</Token><CodigoMunicipio>"},
                        Pedido{"tomado sem prestador", [&] { c.ConsultarNFSeServicoTomadoPorNumero("801"); }, ""}}) {
    SCOPED_TRACE(p.nome);
    const auto antes = c.envios.size();
    p.chamar();
    ASSERT_GT(c.envios.size(), antes);
    const std::string d = Dados(c.envios[antes].dados);
    if (p.trecho.empty()) EXPECT_EQ(d.find("<Token>"), std::string::npos) << d;
    else EXPECT_THAT(d, HasSubstr(p.trecho));
  }
  // The system requires its token: without it nothing is built or sent.
  const auto enviados = c.envios.size();
  c.Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(c.envios.size(), enviados);
  ASSERT_GE(c.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X125");
}

// In the test sending mode Asten's message is the single form, the RPS without the batch; the system has
// no test service, so it stops there with nothing sent.
TEST_P(UnidadeAsten, TheTestModeBuildsTheSingleFormAndSendsNothing) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meTeste);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(c.envios.empty());
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "X001");
  EXPECT_FALSE(e.Sucesso);
  EXPECT_THAT(e.ArquivoEnvio, ::testing::StartsWith("<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Rps>"));
  EXPECT_THAT(e.ArquivoEnvio, Not(HasSubstr("LoteRps>")));
  EXPECT_THAT(e.ArquivoEnvio, Not(HasSubstr("<NumeroLote>")));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeAsten, ::testing::Values(CasoDe(kAsten202)), NomeDoCaso);

// Citta's answers give the ISS situation in codes of their own; a note it returns is read with them, and
// what is written keeps the layout's.
class UnidadeCitta : public UnidadesPlanas {};
TEST_P(UnidadeCitta, ReadsTheIssSituationInItsOwnCodes) {
  Componente c;
  Preparar(c, GetParam().municipio);
  struct Codigo {
    const char* texto;
    TnfseSituacaoTributaria lida;
    bool reconhecido;
  };
  for (const auto& k : {Codigo{"1", stRetencao, true}, Codigo{"0", stNormal, true}, Codigo{"2", stSubstituicao, true},
                        Codigo{"", stNenhum, true}, Codigo{"3", stRetencao, false}, Codigo{"x", stRetencao, false}}) {
    SCOPED_TRACE(k.texto);
    bool ok = !k.reconhecido;
    EXPECT_EQ(c.Provedor().StrToSituacaoTributaria(ok, k.texto), k.lida);
    EXPECT_EQ(ok, k.reconhecido);
  }
  EXPECT_EQ(c.Provedor().SituacaoTributariaToStr(stNormal), "2");

  std::string nota = CompNfse("801", "15");
  qv::text::TrocaTodos(nota, "</Rps></InfDeclaracaoPrestacaoServico>",
                       "</Rps><Servico><Valores><ValorServicos>1000.00</ValorServicos></Valores><IssRetido>0</IssRetido>"
                       "</Servico></InfDeclaracaoPrestacaoServico>");
  c.respostas.push_back(RespostaCitta("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + nota +
                                                                 "</ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "");
  ASSERT_EQ(c.NotasFiscais().Count(), 1);
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Servico.Valores.IssRetido, stNormal);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeCitta, ::testing::Values(CasoDe(kCitta203)), NomeDoCaso);

// The SHA-512 in lower-case hexadecimal of the text's printable ASCII characters followed by the key.
std::string Sha512Integridade(const std::string& texto, const std::string& chave) {
  std::string t;
  for (unsigned char ch : texto)
    if (ch >= '!' && ch <= '~') t += static_cast<char>(ch);
  t += chave;
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(t.data(), t.size(), d, &n, EVP_sha512(), nullptr);
  std::string r;
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned int i = 0; i < n; ++i) r += {kHex[d[i] >> 4], kHex[d[i] & 15]};
  return r;
}

// iiBrasil closes the issue, the query by RPS and the cancellation with the digest of their content and the
// access key, the batch query with none; the unitary issue is answered with the note's data, its link decoded.
class UnidadeiiBrasil : public UnidadesPlanas {};
TEST_P(UnidadeiiBrasil, IntegrityDigestOfTheContentAndTheNotesDataInTheAnswer) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.respostas.push_back(RespostaiiBrasil("GerarNfse", "<GerarNfseResposta>" + InformacoesiiBrasil("801") +
                                                          "</GerarNfseResposta>"));
  c.Emitir("7", meUnitario);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  EXPECT_EQ(e.NumeroNota, "801");
  EXPECT_EQ(e.SerieNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "V801");
  EXPECT_EQ(e.Link, "https://nota.teste/801");
  EXPECT_TRUE(c.NotasFiscais()[0].XmlNfse().empty());
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.SerieNFSe = "1";
  canc.CodCancelamento = "2";
  const std::size_t antesDasConsultas = c.envios.size();
  c.ConsultarNFSePorRps("15", "A", "1");
  c.CancelarNFSe(canc);
  // A cancellation the system did not confirm (no answer was scripted) is not followed by a query.
  ASSERT_EQ(c.envios.size(), antesDasConsultas + 2) << "query by RPS and cancellation";
  for (const auto& [envio, raiz] : {std::pair{c.envios[0], "GerarNfseEnvio"},
                                    std::pair{c.envios[antesDasConsultas], "ConsultarNfseRpsEnvio"},
                                    std::pair{c.envios[antesDasConsultas + 1], "CancelarNfseEnvio"}}) {
    SCOPED_TRACE(raiz);
    const std::string d = Dados(envio.dados);
    const std::smatch m = [&] {
      std::smatch r;
      std::regex_search(d, r, std::regex(std::string("^<") + raiz + "[^>]*>(.*)<Integridade>([0-9a-f]{128})</Integridade></" +
                                         raiz + ">$"));
      return r;
    }();
    ASSERT_EQ(m.size(), 3u) << d;
    EXPECT_EQ(m[2].str(), Sha512Integridade(m[1].str(), "chave-acesso"));
  }
  c.ConsultarLoteRps("P7", "7");
  EXPECT_EQ(c.envios.back().dados.find("Integridade"), std::string::npos);
  // Blanks do not count in the digest, a letter does.
  EXPECT_EQ(c.GerarIntegridade("<a> b\n</a>"), c.GerarIntegridade("<a>b</a>"));
  EXPECT_NE(c.GerarIntegridade("<a>c</a>"), c.GerarIntegridade("<a>b</a>"));
}

// An answer without the note's data and without messages is "X202"; one without markup is its own error.
TEST_P(UnidadeiiBrasil, AnswersWithoutTheNotesDataOrWithoutMarkup) {
  for (const auto& [resposta, codigo, texto] :
       {std::tuple{RespostaiiBrasil("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta/>"), "X202",
                   "Lista de NFSe não encontrada! (ListaNfse)"},
        std::tuple{std::string("Servico indisponivel &amp; em manutencao"), "", "Servico indisponivel & em manutencao"}}) {
    SCOPED_TRACE(codigo);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.respostas.push_back(resposta);
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    ASSERT_GE(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, codigo);
    EXPECT_EQ(r.Erros[0].Descricao, texto);
    EXPECT_FALSE(r.Sucesso);
  }
}

// iiBrasil's RPS ends its declaration with the hotel rooms, all of them even past the 999 it takes, with an
// alert then; a note without rooms has no Quartos.
TEST_P(UnidadeiiBrasil, HotelRoomsCloseTheDeclaration) {
  for (const int quartos : {0, 2, 1000}) {
    SCOPED_TRACE(quartos);
    Componente c;
    Preparar(c, GetParam().municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    for (int i = 0; i < quartos; ++i) {
      auto& q = n.Quartos.New();
      q.CodigoInternoQuarto = 7 + i;
      q.QtdHospedes = 2;
      q.CheckIn = dfe::EncodeDate(2026, 1, 5);
      q.QtdDiarias = 3;
      q.ValorDiaria = Currency::FromInt(150);
    }
    c.Emitir("7", meUnitario);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string d = Dados(c.envios[0].dados);
    std::size_t escritos = 0;
    for (auto i = d.find("<Quarto>"); i != std::string::npos; i = d.find("<Quarto>", i + 1)) ++escritos;
    EXPECT_EQ(escritos, static_cast<std::size_t>(quartos));
    if (quartos == 0) EXPECT_EQ(d.find("<Quartos>"), std::string::npos);
    if (quartos == 2)
      EXPECT_THAT(d, HasSubstr("<Quarto><CodigoInternoQuarto>8</CodigoInternoQuarto><QtdHospedes>2</QtdHospedes>"
                               "<CheckIn>2026-01-05</CheckIn><QtdDiaria>3</QtdDiaria><ValorDiaria>150.00</ValorDiaria>"
                               "</Quarto></Quartos></InfDeclaracaoPrestacaoServico>"));
    std::string xml, alertas;
    c.Provedor().GerarXml(c.NotasFiscais()[0].NFSe(), xml, alertas);
    EXPECT_EQ(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 999") != std::string::npos,
              quartos > 999)
        << alertas;
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeiiBrasil, ::testing::Values(CasoDe(kiiBrasil204)), NomeDoCaso);

// Isaneto sends each message's root content inside its request element: the cancellation's Pedido with its
// signature directly, the asynchronous batch's element declaring the schema and XML-DSig namespaces itself;
// every message as written declares both.
class UnidadeIsaneto : public UnidadesPlanas {};
TEST_P(UnidadeIsaneto, RequestElementsHoldTheRootsContent) {
  Componente c;
  Preparar(c, GetParam().municipio);
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  ASSERT_FALSE(c.envios.empty());
  EXPECT_EQ(c.envios[0].acao, "");
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<soapenv:Body><nfse:CancelarNfseRequest><Pedido><InfPedidoCancelamento"));
  EXPECT_THAT(c.envios[0].dados, HasSubstr("</Signature></Pedido></nfse:CancelarNfseRequest></soapenv:Body>"));
  EXPECT_EQ(c.envios[0].dados.find("CancelarNfseEnvio"), std::string::npos);
  EXPECT_TRUE(AssinaturaConfere(MensagemIsaneto(c.envios[0].dados), "InfPedidoCancelamento", "Pedido"));

  c.ConsultarLoteRps("P7", "7");
  EXPECT_TRUE(c.WebService().ConsultaLoteRps.ArquivoEnvio.starts_with(
      "<ConsultarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\" xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\">"))
      << c.WebService().ConsultaLoteRps.ArquivoEnvio;
  EXPECT_THAT(c.envios.back().dados, HasSubstr("<nfse:ConsultarLoteRpsRequest><Prestador>"));

  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meLoteAssincrono);
  EXPECT_THAT(c.envios.back().dados,
              HasSubstr("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                        "xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns:nfse1=\"http://www.abrasf.org.br/nfse.xsd\" "
                        "xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\">"));
  EXPECT_THAT(c.envios.back().dados,
              HasSubstr("<nfse:RecepcionarLoteRpsRequest xmlns=\"http://www.abrasf.org.br/nfse.xsd\" "
                        "xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"><LoteRps"));

  // The whole answer is read; a SOAP fault in its place is the service's refusal in its own words.
  c.respostas.push_back("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Lote recusado pelo sistema"
                        "</faultstring></soap:Fault></soap:Body></soap:Envelope>");
  c.ConsultarLoteRps("P7", "7");
  const auto& f = c.WebService().ConsultaLoteRps;
  ASSERT_EQ(f.Erros.Count(), 1);
  EXPECT_THAT(f.Erros[0].Descricao, HasSubstr("soap:Server - Lote recusado pelo sistema"));
  EXPECT_FALSE(f.Sucesso);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeIsaneto, ::testing::Values(CasoDe(kIsaneto203)), NomeDoCaso);

// fintelISS: one schema folder per municipality, answers read without their nil markers, and only the 2.00
// and 2.02 layouts have a provider.
class UnidadefintelISS : public UnidadesPlanas {};
TEST_P(UnidadefintelISS, SchemaFolderOfTheMunicipalityAndAnswersWithoutNilMarkers) {
  Componente c;
  Preparar(c, GetParam().municipio);
  const std::string esquemas = c.Provedor().GetSchemaPath();
  EXPECT_TRUE(esquemas.ends_with("/9100034/")) << esquemas;
  c.respostas.push_back(RespostafintelISS("CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                                          "<Confirmacao><DataHora>2026-01-06T09:00:00</DataHora>"
                                                          "</Confirmacao></NfseCancelamento></RetCancelamento>"
                                                          "</CancelarNfseResposta>"));
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.SerieNFSe = "1";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  const auto& r = c.WebService().CancelaNFSe;
  ASSERT_GE(c.envios.size(), 1u);
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<web:CancelarNfse><web:cabecalho>"));
  EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "");
  EXPECT_THAT(r.ArquivoRetorno, HasSubstr("<Confirmacao><DataHora>"));
  for (const auto v : {ve201, ve203, ve204}) EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, profintelISS, v), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, profintelISS, ve200), nullptr);
}

// 2.02: the services listed one by one after the RPS, each with its own values and text, no Servico group
// after Competencia, the totals closing the declaration; the RPS identified by its number and series as
// stored; the messages in the registry's production namespace even in test; no version on the batch.
TEST_P(UnidadefintelISS, Layout202ListsEachServiceWithItsOwnValues) {
  for (const int itens : {0, 2}) {
    SCOPED_TRACE(itens);
    Componente c;
    Preparar(c, 9100035);
    ASSERT_EQ(c.Provedor().Descricao().Provedor, std::string_view("TNFSeProviderfintelISS202"));
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = "00123";
    for (int i = 0; i < itens; ++i) {
      auto& item = n.Servico.ItemServico.New();
      item.Descricao = "Item " + std::to_string(i + 1);
      item.ValorTotal = Currency::FromInt(100 * (i + 1));
      item.BaseCalculo = item.ValorTotal;
      item.Aliquota = 5;
    }
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string d = MensagemfintelISS(c.envios[0].dados);
    EXPECT_THAT(d, HasSubstr("<EnviarLoteRpsSincronoEnvio xmlns=\"http://fintel.teste/nfse.xsd\"><LoteRps Id=\"Lote_7\"><NumeroLote>"));
    EXPECT_THAT(c.envios[0].dados, HasSubstr("&lt;cabecalho versao=\"2.02\" xmlns=\"http://fintel.teste/nfse.xsd\""));
    EXPECT_THAT(d, HasSubstr("<InfDeclaracaoPrestacaoServico><Rps Id=\"rps00123A\">"));
    EXPECT_THAT(d, ::testing::ContainsRegex("</Rps><ListaServicos(/>|>.*</ListaServicos>)<Competencia>"));
    EXPECT_THAT(d, ::testing::Not(HasSubstr("</Competencia><Servico>")));
    EXPECT_THAT(d, HasSubstr("<TomadorServico>"));
    EXPECT_THAT(d, ::testing::ContainsRegex("<ValoresServico><ValorPis>.*<ValorLiquidoNfse>.*<ValorServicos>1000.00</ValorServicos></ValoresServico>"));
    std::size_t servicos = 0;
    for (auto i = d.find("<Servico>"); i != std::string::npos; i = d.find("<Servico>", i + 1)) ++servicos;
    EXPECT_EQ(servicos, static_cast<std::size_t>(itens));
    if (itens == 2) {
      EXPECT_THAT(d, HasSubstr("<Servico><Valores><ValorServicos>100.00</ValorServicos>"));
      EXPECT_THAT(d, HasSubstr("<Servico><Valores><ValorServicos>200.00</ValorServicos>"));
      EXPECT_THAT(d, HasSubstr("<Discriminacao>Item 2</Discriminacao>"));
    }
    {
      // The batch holds to the system's written schema variant.
      const std::string arq = pasta + "/lote-" + std::to_string(itens) + ".xml";
      ssltest::GravarArquivo(arq, d);
      const std::string cmd = "xmllint --noout --schema " + std::string(QV_ABRASF_DATA) + "/esquemas/fintelISS202/nfse.xsd " +
                              arq + " >/dev/null 2>&1";
      EXPECT_EQ(std::system(cmd.c_str()), 0) << d;
    }
    // Only the batch is signed in this layout.
    ASSERT_NE(d.find("<Signature "), std::string::npos);
    EXPECT_EQ(d.find("<Signature ", d.find("<Signature ") + 1), std::string::npos);
    if (itens == 2) {
      // The request and the settings against the reviewed texts; QV_UPDATE_GOLDEN=1 rewrites them.
      const std::string base = std::string(QV_ABRASF_DATA);
      const std::string golden = base + "/pedidos/TNFSeProviderfintelISS202-Emissao.xml",
                        retrato = base + "/retratos/TNFSeProviderfintelISS202.txt";
      if (std::getenv("QV_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << SemAssinaturas(c.envios[0].dados);
        std::ofstream(retrato, std::ios::binary) << Retrato(c.Provedor());
      }
      EXPECT_EQ(SemAssinaturas(c.envios[0].dados), Ler(golden)) << golden;
      EXPECT_EQ(Retrato(c.Provedor()), Ler(retrato)) << retrato;
    }
  }
  // A provider in Rio de Janeiro sends each item's text as typed, its blanks kept; any other trimmed.
  for (const auto& [municipio, texto] : {std::pair{"3304557", "<Discriminacao> Item 1 </Discriminacao>"},
                                         std::pair{"3163201", "<Discriminacao>Item 1</Discriminacao>"}}) {
    Componente c;
    Preparar(c, 9100035);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Prestador.Endereco.CodigoMunicipio = municipio;
    n.Servico.ItemServico.New().Descricao = " Item 1 ";
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(MensagemfintelISS(c.envios[0].dados), HasSubstr(texto)) << municipio;
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadefintelISS, ::testing::Values(CasoDe(kfintelISS200)), NomeDoCaso);

// EloTech names who asks in every request, in the batch modes only around the batch; the cancellation
// carries the access key and needs the verification code it does not send.
class UnidadeEloTech : public UnidadesPlanas {};
TEST_P(UnidadeEloTech, RequesterInEveryRequestAndTheKeyInTheCancellation) {
  const std::string requerente = "<IdentificacaoRequerente><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                                 "<InscricaoMunicipal>12345</InscricaoMunicipal><Senha>s&lt;nh&amp;a</Senha>";
  for (const auto& [ambiente, homologa] : {std::pair{dfeConversao::taProducao, "false"},
                                           std::pair{dfeConversao::taHomologacao, "true"}}) {
    SCOPED_TRACE(homologa);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    const std::string quem = requerente + "<Homologa>" + homologa + "</Homologa></IdentificacaoRequerente>";
    c.ConsultarLoteRps("P7", "7");
    c.ConsultarNFSePorRps("15", "A", "1");
    c.ConsultarNFSePorFaixa("3", "3");
    c.ConsultarNFSeServicoTomadoPorNumero("3");
    ASSERT_EQ(c.envios.size(), 4u);
    for (const auto& e : c.envios) {
      EXPECT_EQ(e.acao, "");
      EXPECT_THAT(e.dados, HasSubstr("xmlns:nfse=\"http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd\""));
    }
    EXPECT_THAT(c.envios[0].dados, HasSubstr("<ConsultarLoteRpsEnvio xmlns=\"http://shad.elotech.com.br/schemas/iss/"
                                             "nfse_v2_03.xsd\">" + quem + "<NumeroLote>7</NumeroLote></ConsultarLoteRpsEnvio>"));
    EXPECT_THAT(c.envios[1].dados, HasSubstr("<Tipo>1</Tipo></IdentificacaoRps>" + quem + "</ConsultarNfseRpsEnvio>"));
    EXPECT_THAT(c.envios[2].dados, HasSubstr(quem + "<Faixa><NumeroNfseInicial>3</NumeroNfseInicial><NumeroNfseFinal>3"
                                             "</NumeroNfseFinal></Faixa><Pagina>1</Pagina></ConsultarNfseFaixaEnvio>"));
    EXPECT_THAT(c.envios[3].dados, HasSubstr("<ConsultarNfseServicoTomadoEnvio xmlns=\"http://shad.elotech.com.br/schemas/"
                                             "iss/nfse_v2_03.xsd\">" + quem + "<NumeroNfse>3</NumeroNfse>"));
    EXPECT_THAT(c.envios[3].dados, Not(HasSubstr("Consulente")));
  }

  Componente c;
  Preparar(c, GetParam().municipio);
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  canc.ChaveNFSe = "  CHAVE-801  ";
  const auto cancelamentos = [&c] {
    std::vector<std::string> r;
    for (const auto& e : c.envios)
      if (e.dados.find("<CancelarNfseEnvio") != std::string::npos) r.push_back(e.dados);
    return r;
  };
  // Without the verification code no cancellation goes.
  c.CancelarNFSe(canc);
  ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X117");
  EXPECT_TRUE(cancelamentos().empty());
  canc.CodVerificacao = "V801";
  c.CancelarNFSe(canc);
  ASSERT_EQ(cancelamentos().size(), 1u);
  EXPECT_THAT(cancelamentos()[0],
              HasSubstr("<Homologa>true</Homologa></IdentificacaoRequerente><Pedido><InfPedidoCancelamento xmlns=\""
                        "http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd\"><IdentificacaoNfse><Numero>801</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                        "<InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>9100036</CodigoMunicipio>"
                        "</IdentificacaoNfse><ChaveAcesso>CHAVE-801</ChaveAcesso><CodigoCancelamento>2"
                        "</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"));
  EXPECT_THAT(cancelamentos()[0], Not(HasSubstr("V801")));

  // The substitution holds the cancellation's Pedido alone, then the new RPS; the requester once, outside.
  c.envios.clear();
  c.NotasFiscais().Clear();
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.SubstituirNFSe("801", "", "2", "Erro no valor", "", "V801");
  ASSERT_FALSE(c.envios.empty());
  const std::string& sub = c.envios[0].dados;
  EXPECT_THAT(sub, HasSubstr("</IdentificacaoRequerente><SubstituicaoNfse><Pedido><InfPedidoCancelamento "));
  EXPECT_THAT(sub, HasSubstr("<ChaveAcesso></ChaveAcesso><CodigoCancelamento>2</CodigoCancelamento>"
                             "</InfPedidoCancelamento></Pedido><Rps><InfDeclaracaoPrestacaoServico>"));
  const auto primeiro = sub.find("<IdentificacaoRequerente>");
  EXPECT_EQ(sub.find("<IdentificacaoRequerente>", primeiro + 1), std::string::npos) << sub;
}

// The services item by item with their deductions, written and read back.
TEST_P(UnidadeEloTech, ItemsWithTheirDeductionsGoAndComeBack) {
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  struct Item {
    TTipoDeducao tipo;
    const char* documento;
    const char* codigo;       // the deduction code written
    const char* documentoXml;  // how the document is written
    TTipoDeducao lido;
  };
  const Item itens[] = {
      {tdMateriais, "123.456.789-01", "M", "<Cpf>12345678901</Cpf>", tdMateriais},
      {tdSubEmpreitada, "11.444.777/0001-61", "S", "<Cnpj>11444777000161</Cnpj>", tdSubEmpreitada},
      {tdEquipamento, "11444777000161", "E", "<Cnpj>11444777000161</Cnpj>", tdEquipamento},
      // A kind the system has no letter for goes empty and comes back as materials.
      {tdValor, "12345678901", "", "<Cpf>12345678901</Cpf>", tdMateriais},
  };
  for (const auto& i : itens) {
    auto& it = n.Servico.ItemServico.New();
    it.ItemListaServico = "01.05";
    it.Descricao = "Servico";
    it.Quantidade = 2;
    it.ValorUnitario = qv::data::Currency::FromDouble(10);
    it.ValorTotal = qv::data::Currency::FromDouble(20);
    it.DadosDeducao.TipoDeducao = i.tipo;
    it.DadosDeducao.CpfCnpj = i.documento;
    it.DadosDeducao.ValorTotalNotaFiscal = qv::data::Currency::FromDouble(5);
  }
  // An item without deduction, with the taxable flag unset.
  n.Servico.ItemServico.New().ItemListaServico = "0107";
  c.Emitir("7", meLoteSincrono);
  ASSERT_EQ(c.envios.size(), 1u);
  const std::string dados = Dados(c.envios[0].dados);
  for (const auto& i : itens)
    EXPECT_THAT(dados, HasSubstr(std::string("<ValorLiquido>20.00</ValorLiquido><DadosDeducao><TipoDeducao>") +
                                 (*i.codigo ? std::string(i.codigo) + "</TipoDeducao>" : std::string("</TipoDeducao>")) +
                                 i.documentoXml + "<ValorTotalNotaFiscal>5.00</ValorTotalNotaFiscal></DadosDeducao>"));
  EXPECT_THAT(dados, HasSubstr("<ItemServico><ItemListaServico>0105</ItemListaServico><Descricao>Servico</Descricao>"
                               "<Tributavel>1</Tributavel><Quantidade>2.00</Quantidade><ValorUnitario>10.00"
                               "</ValorUnitario><ValorDesconto>0.00</ValorDesconto><ValorLiquido>20.00</ValorLiquido>"));
  EXPECT_THAT(dados, HasSubstr("<ExigibilidadeISS>1</ExigibilidadeISS><ListaItensServico><ItemServico>"));
  EXPECT_THAT(dados, Not(HasSubstr("<Servico><Valores><ValorServicos>1000.00</ValorServicos></Valores><IssRetido>2"
                                   "</IssRetido><ItemListaServico>")));

  // Read back from the declaration as sent.
  const auto ini = dados.find("<Rps><InfDeclaracaoPrestacaoServico>");
  const std::string rps = dados.substr(ini, dados.find("</ListaRps>") - ini);
  Componente l;
  Preparar(l, GetParam().municipio);
  ASSERT_TRUE(l.NotasFiscais().LoadFromString(rps, false));
  const auto& lidos = l.NotasFiscais()[0].NFSe().Servico.ItemServico;
  ASSERT_EQ(lidos.Count(), 5);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lidos[k].DadosDeducao.TipoDeducao, itens[k].lido);
    EXPECT_EQ(lidos[k].ItemListaServico, "01.05");
    EXPECT_DOUBLE_EQ(lidos[k].Quantidade, 2);
    EXPECT_EQ(lidos[k].ValorTotal, qv::data::Currency::FromDouble(20));
    EXPECT_EQ(lidos[k].Tributavel, snSim);
    EXPECT_EQ(lidos[k].DadosDeducao.ValorTotalNotaFiscal, qv::data::Currency::FromDouble(5));
  }
  EXPECT_EQ(lidos[1].DadosDeducao.CpfCnpj, "11444777000161");
  EXPECT_EQ(lidos[4].DadosDeducao.TipoDeducao, tdNenhum);

  // Past ten items a word, and every item written.
  for (int k = 0; k < 6; ++k) n.Servico.ItemServico.New().ItemListaServico = "0107";
  c.Emitir("8", meLoteSincrono);
  ASSERT_EQ(c.envios.size(), 2u);
  const std::string onze = Dados(c.envios[1].dados);
  int quantos = 0;
  for (auto i = onze.find("<ItemServico>"); i != std::string::npos; i = onze.find("<ItemServico>", i + 1)) ++quantos;
  EXPECT_EQ(quantos, 11);
  std::string xml, alertas;
  c.Provedor().GerarXml(c.NotasFiscais()[0].NFSe(), xml, alertas);
  EXPECT_THAT(alertas, HasSubstr("Número de ocorrências maior que o máximo permitido - Máximo 10"));
}

// The cancellation's answer under tcRetCancelamento: each missing level its own error and no success; the
// date kept without the request; a bare "&" the filter leaves is read as text.
TEST_P(UnidadeEloTech, CancellationAnswerReadUnderItsOwnRoot) {
  const auto corpo = [](const std::string& abrasf) {
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><CancelarNfseResposta>" +
           abrasf + "</CancelarNfseResposta></soap:Body></soap:Envelope>";
  };
  const std::string pedido =
      "<Pedido><InfPedidoCancelamento Id=\"C1\"><IdentificacaoNfse><Numero>801</Numero><CpfCnpj><Cpf>12345678901</Cpf>"
      "</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>9100036</CodigoMunicipio>"
      "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>";
  const struct {
    const char* nome;
    std::string resposta;
    const char* erro;  // the first error, none when empty
    bool data;
  } casos[] = {
      {"sem retorno", corpo("<Outro/>"), "X209", false},
      {"sem nota", corpo("<tcRetCancelamento/>"), "X210", false},
      {"sem confirmacao", corpo("<tcRetCancelamento><NfseCancelamento/></tcRetCancelamento>"), "X204", false},
      {"sem pedido", corpo("<tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento><DataHora>2026-01-06T09:00:00"
                           "</DataHora></ConfirmacaoCancelamento></NfseCancelamento></tcRetCancelamento>"), "", true},
      {"completo", corpo("<tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento>" + pedido +
                         "<DataHora>2026-01-06T09:00:00</DataHora></ConfirmacaoCancelamento></NfseCancelamento>"
                         "</tcRetCancelamento>"), "", true},
      {"recusa", corpo("<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota A & B cancelada"
                       "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"), "E79", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.respostas.push_back(k.resposta);
    TInfCancelamento canc;
    canc.NumeroNFSe = "801";
    canc.CodCancelamento = "2";
    canc.CodVerificacao = "V801";
    c.CancelarNFSe(canc);
    const auto& r = c.WebService().CancelaNFSe;
    if (*k.erro) {
      ASSERT_GE(r.Erros.Count(), 1);
      EXPECT_EQ(r.Erros[0].Codigo, k.erro);
      EXPECT_FALSE(r.Sucesso);
    } else {
      EXPECT_EQ(r.Erros.Count(), 0) << r.Erros[0].Descricao;
      EXPECT_TRUE(r.Sucesso);
    }
    EXPECT_EQ(r.RetCancelamento->DataHora > 0, k.data);
    EXPECT_EQ(r.RetCancelamento->Situacao, "");
    if (std::string_view(k.nome) == "completo") {
      const auto& p = r.RetCancelamento->Pedido;
      EXPECT_EQ(p.CodigoCancelamento, "2");
      EXPECT_EQ(p.IdentificacaoNfse.Numero, "801");
      EXPECT_EQ(p.IdentificacaoNfse.Cnpj, "12345678901");
      EXPECT_EQ(p.IdentificacaoNfse.CodigoMunicipio, "9100036");
      EXPECT_EQ(p.InfID.ID, "");
    }
    if (std::string_view(k.nome) == "recusa") EXPECT_EQ(r.Erros[0].Descricao, "Nota A & B cancelada");
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeEloTech, ::testing::Values(CasoDe(kEloTech203)), NomeDoCaso);

// DataSmart signs in inside each request with the municipality's database of the environment; it offers
// four services, the others stop before anything is sent.
class UnidadeDataSmart : public UnidadesPlanas {};
TEST_P(UnidadeDataSmart, UserBlockNamesTheDatabaseOfTheEnvironment) {
  const struct {
    int municipio;
    dfeConversao::TpcnTipoAmbiente ambiente;
    const char* banco;
  } casos[] = {{9100037, dfeConversao::taProducao, "BANCO_TESTE"},
               {9100037, dfeConversao::taHomologacao, "BANCO_DEMONSTRACAO"},
               {9100038, dfeConversao::taProducao, ""}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.banco);
    Componente c;
    Preparar(c, k.municipio);
    c.Configuracoes().WebServices().Ambiente = k.ambiente;
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(c.envios[0].dados, HasSubstr("<soapenv:Body><dat:ConsultarNfsePorRps><parameters href=\"#1\"/>"
                                             "</dat:ConsultarNfsePorRps><nfse:ConsultarNfsePorRpsEnvio id=\"1\">"));
    EXPECT_THAT(c.envios[0].dados, HasSubstr("</nfseDadosMsg><Username>usuario</Username><Password>s&lt;nh&amp;a"
                                             "</Password><Prefeitura>" + std::string(k.banco) +
                                             "</Prefeitura></nfse:ConsultarNfsePorRpsEnvio>"));
  }
  Componente c;
  Preparar(c, 9100037);
  c.ConsultarLoteRps("P7", "7");
  c.ConsultarNFSeServicoPrestadoPorNumero("3");
  EXPECT_TRUE(c.envios.empty());
  EXPECT_GE(c.WebService().ConsultaLoteRps.Erros.Count(), 1);
  EXPECT_GE(c.WebService().ConsultaNFSe.Erros.Count(), 1);
}

// Notes come back bare and each is stored by its RPS; a generation answer's messages stop the reading; a
// cancelled note says so from its confirmation; a cancellation with an error is no success.
TEST_P(UnidadeDataSmart, BareNotesGenerationMessagesAndTheCancellation) {
  {
    SCOPED_TRACE("mensagens");
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.respostas.push_back(RespostaDataSmart("GerarNfse", "<x><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo>"
                                                         "<Mensagem>RPS já informado</Mensagem></MensagemRetorno>"
                                                         "</ListaMensagemRetorno></x>"));
    c.Emitir("7", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_GE(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, "E10");
    EXPECT_FALSE(e.Sucesso);
    EXPECT_EQ(c.NotasFiscais()[0].XmlNfse(), "");
  }
  {
    SCOPED_TRACE("duas notas");
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.respostas.push_back(RespostaDataSmart("GerarNfse", "<x><ListaNfse>" + CompNfse("801", "15") + CompNfse("802", "16") +
                                                         "</ListaNfse></x>"));
    c.Emitir("7", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
    EXPECT_EQ(e.NumeroNota, "802");
    EXPECT_EQ(e.CodigoVerificacao, "V802");
    EXPECT_EQ(e.Data, dfe::EncodeDate(2026, 1, 5));
    ASSERT_EQ(c.NotasFiscais().Count(), 2);
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>801</Numero>"));
    EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<Numero>802</Numero>"));
  }
  {
    SCOPED_TRACE("nota cancelada");
    Componente c;
    Preparar(c, GetParam().municipio);
    std::string nota = CompNfse("801", "15");
    qv::text::TrocaTodos(nota, "</Nfse>", "</Nfse><NfseCancelamento><Confirmacao><DataHora>2026-01-06T09:00:00"
                                          "</DataHora></Confirmacao></NfseCancelamento>");
    c.respostas.push_back(RespostaDataSmart("ConsultarNfsePorRps", "<x>" + nota + "</x>"));
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Sucesso);
    EXPECT_EQ(q.DescSituacao, "Nota Cancelada");
    EXPECT_EQ(q.DataCanc, dfe::EncodeDateTime(2026, 1, 6, 9, 0, 0, 0));
    EXPECT_EQ(q.Data, dfe::EncodeDate(2026, 1, 5));
    EXPECT_EQ(q.NumeroNota, "801");
  }
  {
    SCOPED_TRACE("cancelamento com erro");
    Componente c;
    Preparar(c, GetParam().municipio);
    c.respostas.push_back(RespostaDataSmart(
        "CancelarNfse", "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>"
                        "Prazo</Mensagem></MensagemRetorno></ListaMensagemRetorno><RetCancelamento><NfseCancelamento>"
                        "<Confirmacao><DataHora>2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento>"
                        "</RetCancelamento></CancelarNfseResposta>"));
    TInfCancelamento canc;
    canc.NumeroNFSe = "801";
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    const auto& r = c.WebService().CancelaNFSe;
    ASSERT_GE(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "E79");
    EXPECT_GT(r.RetCancelamento->DataHora, 0);
    EXPECT_FALSE(r.Sucesso);
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeDataSmart, ::testing::Values(CasoDe(kDataSmart202)), NomeDoCaso);

// Centi's body is a JSON object: the signed message as text beside the user and password, whatever
// characters they hold; in production the actions lose their test suffix; without a user nothing goes.
class UnidadeCenti : public UnidadesPlanas {};
TEST_P(UnidadeCenti, BodyParsesAsJsonWithTheMessageAndCredentialsIntact) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  const std::string senha = "a\"b\\c<d>&e";
  c.Configuracoes().Geral().Emitente.WSSenha = senha;
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Servico.Discriminacao = "Linha \"1\"";
  c.Emitir("7", meUnitario);
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].acao, "http://tempuri.org/IServiceNfse/GerarNfse");
  EXPECT_EQ(c.envios[0].url, "https://centi.teste/ws");
  const auto j = nlohmann::json::parse(c.envios[0].dados);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j.at("usuario"), "usuario");
  EXPECT_EQ(j.at("senha"), senha);
  const std::string xml = j.at("xml");
  EXPECT_EQ(xml.find('\n'), std::string::npos);
  EXPECT_THAT(xml, HasSubstr("<Discriminacao>Linha \"1\"</Discriminacao>"));
  EXPECT_TRUE(AssinaturaConfere(xml, "InfDeclaracaoPrestacaoServico", "Rps")) << xml;

  Componente s;
  Preparar(s, GetParam().municipio);
  s.Configuracoes().Geral().Emitente.WSUser.clear();
  s.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_TRUE(s.envios.empty());
  const auto& q = s.WebService().ConsultaNFSeporRps;
  ASSERT_GE(q.Erros.Count(), 1);
  EXPECT_THAT(q.Erros[0].Descricao, HasSubstr("Configuracoes.Geral.Emitente.WSUser seja informada."));
}

// The cancellation of its own: the reason trimmed as DescricaoCancelamento, the note's key as its Id, the
// verification code; its answer is the note, whose status "3" alone confirms it.
TEST_P(UnidadeCenti, CancellationOfItsOwnConfirmedByTheNotesStatus) {
  for (const auto& [motivo, trecho] : {std::pair{"  Erro no valor  ", "<DescricaoCancelamento>Erro no valor</DescricaoCancelamento>"},
                                       std::pair{"", "</CodigoVerificacao><Id>"}}) {
    SCOPED_TRACE(motivo);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.respostas.push_back("<CancelarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>801</Numero><Status>2"
                          "</Status></InfNfse></Nfse></CompNfse></ListaNfse></CancelarNfseResposta>");
    TInfCancelamento canc;
    canc.NumeroNFSe = "801";
    canc.CodCancelamento = "2";
    canc.CodVerificacao = "V801";
    canc.ChaveNFSe = "K801";
    canc.MotCancelamento = motivo;
    c.CancelarNFSe(canc);
    ASSERT_FALSE(c.envios.empty());
    EXPECT_EQ(c.envios[0].acao, "http://tempuri.org/IServiceNfse/CancelarNfseHomologacao");
    const std::string xml = nlohmann::json::parse(c.envios[0].dados).at("xml");
    EXPECT_THAT(xml, HasSubstr("<CancelarNfseEnvio xmlns=\"http://www.centi.com.br/files/nfse.xsd\"><Pedido>"
                               "<InfPedidoCancelamento><IdentificacaoNfse><Numero>801</Numero><CpfCnpj><Cnpj>"
                               "11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
                               "<CodigoMunicipio>9100039</CodigoMunicipio><CodigoVerificacao>V801</CodigoVerificacao>"));
    EXPECT_THAT(xml, HasSubstr(trecho));
    EXPECT_THAT(xml, HasSubstr("<Id>K801</Id></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
                               "</InfPedidoCancelamento>"));
    if (!*motivo) EXPECT_THAT(xml, Not(HasSubstr("DescricaoCancelamento")));
    EXPECT_TRUE(AssinaturaConfere(xml, "InfPedidoCancelamento", "Pedido")) << xml;
    // A status other than cancelled is no confirmation, and no success.
    const auto& r = c.WebService().CancelaNFSe;
    ASSERT_GE(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "X204");
    EXPECT_FALSE(r.Sucesso);
  }
}

// The withholding in the system's own codes, the service code by the municipality's parameter.
TEST_P(UnidadeCenti, WithholdingCodesAndTheServiceCodeForm) {
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& p = c.Provedor();
  bool ok = true;
  const struct {
    const char* texto;
    TnfseSituacaoTributaria valor;
    bool reconhecido;
  } lidos[] = {{"0", stNormal, true}, {"1", stRetencao, true}, {"2", stSubstituicao, true}, {"", stNenhum, true},
               {"9", stNormal, false}};
  for (const auto& l : lidos) {
    EXPECT_EQ(p.StrToSituacaoTributaria(ok, l.texto), l.valor) << l.texto;
    EXPECT_EQ(ok, l.reconhecido) << l.texto;
  }
  EXPECT_EQ(p.SituacaoTributariaToStr(stRetencao), "1");
  EXPECT_EQ(p.SituacaoTributariaToStr(stNormal), "2");
  EXPECT_EQ(p.SituacaoTributariaToStr(stSubstituicao), "");
  EXPECT_EQ(p.SituacaoTributariaDescricao(stNormal), "0 - Não");
  EXPECT_EQ(p.SituacaoTributariaDescricao(stSubstituicao), "2 - Substituição");

  for (const auto& [municipio, codigo] : {std::pair{9100039, "<ItemListaServico>105</ItemListaServico>"},
                                          std::pair{9100040, "<ItemListaServico>0105</ItemListaServico>"}}) {
    Componente e;
    Preparar(e, municipio);
    auto& n = e.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.IssRetido = stRetencao;
    e.Emitir("7", meUnitario);
    ASSERT_EQ(e.envios.size(), 1u);
    const std::string xml = nlohmann::json::parse(e.envios[0].dados).at("xml");
    EXPECT_THAT(xml, HasSubstr(codigo)) << municipio;
    EXPECT_THAT(xml, HasSubstr("<IssRetido>1</IssRetido>"));
  }
}

// Centi's note carries the withholding, the RPS's number and status and an observation in InfNfse, and
// its totals, which win over the declaration's values.
TEST_P(UnidadeCenti, ReadsItsNoteWithTheTotalsFirst) {
  const auto nota = [](const std::string& infNfse, const std::string& valoresNfse, const std::string& valores,
                       const std::string& declaracao = {}) {
    return "<CompNfse><Nfse><InfNfse><Numero>801</Numero><CodigoVerificacao>V801</CodigoVerificacao><DataEmissao>"
           "2026-01-05T10:31:00</DataEmissao>" + infNfse + "<ValoresNfse>" + valoresNfse + "</ValoresNfse>"
           "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero>"
           "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-01-05T10:30:00</DataEmissao>"
           "<Status>1</Status></Rps><Servico><Valores>" + valores + "</Valores><ItemListaServico>105</ItemListaServico>"
           "<Discriminacao>Servico</Discriminacao><CodigoMunicipio>3163201</CodigoMunicipio></Servico>" + declaracao +
           "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  };
  const auto ler = [this](const std::string& xml) {
    auto c = std::make_unique<Componente>();
    Preparar(*c, GetParam().municipio);
    EXPECT_TRUE(c->NotasFiscais().LoadFromString(xml, false)) << xml;
    return c;
  };
  {
    SCOPED_TRACE("totais primeiro");
    auto c = ler(nota("<IdentificacaoRps>15</IdentificacaoRps><Status>1</Status><IssRetido>1</IssRetido>"
                      "<Observacao>Obs</Observacao><OutrasInformacoes>a;b</OutrasInformacoes>",
                      "<ValorIss>10.00</ValorIss><ValorLiquidoNfse>100.00</ValorLiquidoNfse>",
                      "<ValorServicos>0</ValorServicos><ValorIss>9.00</ValorIss>",
                      "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><RazaoSocial>A &amp;amp; B</RazaoSocial>"
                      "</Prestador>"));
    const auto& n = c->NotasFiscais()[0].NFSe();
    EXPECT_EQ(n.Numero, "801");
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(n.Servico.Valores.ValorIss, Currency::FromInt(10));
    EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromInt(100));
    EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency::FromInt(10));
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(90));
    EXPECT_EQ(n.InformacoesComplementares, "Obs");
    EXPECT_EQ(n.OutrasInformacoes, "a\r\nb");
    EXPECT_EQ(n.Prestador.RazaoSocial, "A & B");
  }
  {
    SCOPED_TRACE("sem retencao e RPS cancelado");
    auto c = ler(nota("<IssRetido>2</IssRetido>", "<ValorIss>5.00</ValorIss>",
                      "<ValorServicos>100.00</ValorServicos><ValorIss>5.00</ValorIss>"));
    auto& n = c->NotasFiscais()[0].NFSe();
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency{});
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(100));
    std::string rps = nota("", "", "<ValorServicos>100.00</ValorServicos>");
    const auto i = rps.find("<InfDeclaracaoPrestacaoServico>");
    rps = "<Rps>" + rps.substr(i, rps.find("</DeclaracaoPrestacaoServico>") - i) + "</Rps>";
    qv::text::TrocaTodos(rps, "<Status>1</Status>", "<Status>2</Status>");
    auto r = ler(rps);
    EXPECT_EQ(r->NotasFiscais()[0].NFSe().SituacaoNfse, snCancelado);
  }
  {
    SCOPED_TRACE("RPS so em InfNfse");
    std::string x = nota("<IdentificacaoRps>16</IdentificacaoRps><Status>2</Status><OptanteSimplesNacional>1"
                         "</OptanteSimplesNacional>", "", "");
    x = std::regex_replace(x, std::regex("<DeclaracaoPrestacaoServico>.*</DeclaracaoPrestacaoServico>"), "");
    auto c = ler(x);
    const auto& n = c->NotasFiscais()[0].NFSe();
    EXPECT_EQ(n.IdentificacaoRps.Numero, "16");
    EXPECT_EQ(n.StatusRps, srCancelado);
    EXPECT_EQ(n.OptanteSimplesNacional, snSim);
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeCenti, ::testing::Values(CasoDe(kCenti202)), NomeDoCaso);

// ISSDigital's password and phrase close the Prestador of four queries, escaped whole with the message;
// the services-taken query and the cancellation carry none.
class UnidadeISSDigital : public UnidadesPlanas {};
TEST_P(UnidadeISSDigital, CredentialsCloseThePrestadorOfFourQueries) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.Configuracoes().Geral().Emitente.WSFraseSecr = "frase \"x\"";
  const std::string credenciais = "<Senha>s&lt;nh&amp;a</Senha><FraseSecreta>frase &quot;x&quot;</FraseSecreta></Prestador>";
  const std::vector<std::pair<const char*, std::function<void()>>> com = {
      {"lote", [&] { c.ConsultarLoteRps("P7", "7"); }},
      {"rps", [&] { c.ConsultarNFSePorRps("15", "A", "1"); }},
      {"faixa", [&] { c.ConsultarNFSePorFaixa("1", "5"); }},
      {"prestado", [&] { c.ConsultarNFSeServicoPrestadoPorNumero("3"); }}};
  for (const auto& [nome, chamar] : com) {
    SCOPED_TRACE(nome);
    const auto antes = c.envios.size();
    chamar();
    ASSERT_GT(c.envios.size(), antes);
    EXPECT_EQ(c.envios[antes].acao, "");
    EXPECT_THAT(Dados(c.envios[antes].dados), HasSubstr(credenciais));
  }
  c.ConsultarNFSeServicoTomadoPorNumero("3");
  EXPECT_THAT(Dados(c.envios.back().dados), Not(HasSubstr("<Senha>")));
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  const auto antes = c.envios.size();
  c.CancelarNFSe(canc);
  ASSERT_GT(c.envios.size(), antes);
  EXPECT_THAT(Dados(c.envios[antes].dados), HasSubstr("<CancelarNfseEnvio"));
  EXPECT_THAT(Dados(c.envios[antes].dados), Not(HasSubstr("<Senha>")));
  // A phrase left empty is refused naming it, before anything is sent.
  c.Configuracoes().Geral().Emitente.WSFraseSecr.clear();
  const auto semFrase = c.envios.size();
  c.ConsultarLoteRps("P7", "7");
  const auto& r = c.WebService().ConsultaLoteRps;
  ASSERT_EQ(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X135");
  EXPECT_EQ(c.envios.size(), semFrase);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeISSDigital, ::testing::Values(CasoDe(kISSDigital200)), NomeDoCaso);

// ISSNet 2.04's own cases.
class UnidadeISSNet204 : public UnidadesPlanas {};

// Outside production every cancellation names the system's test municipality, whatever the configured one;
// in production the configured one. The query by RPS wraps its criteria in a Pedido.
TEST_P(UnidadeISSNet204, CancellationNamesTheTestMunicipalityOutsideProduction) {
  for (const auto& [ambiente, municipio] : {std::pair{dfeConversao::taHomologacao, "5002704"},
                                            std::pair{dfeConversao::taProducao, "9100042"}}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    TInfCancelamento canc;
    canc.NumeroNFSe = "801";
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    ASSERT_GE(c.envios.size(), 1u);
    const std::string dados = Dados(c.envios[0].dados);
    EXPECT_THAT(dados, HasSubstr("<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido>"
                                 "<InfPedidoCancelamento"));
    EXPECT_THAT(dados, HasSubstr("<Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"
                                 "</InscricaoMunicipal><CodigoMunicipio>" + std::string(municipio) +
                                 "</CodigoMunicipio></IdentificacaoNfse>"));
  }
  Componente q;
  Preparar(q, GetParam().municipio);
  q.ConsultarNFSePorRps("15", "A&", "1");
  ASSERT_EQ(q.envios.size(), 1u);
  EXPECT_THAT(q.envios[0].dados, HasSubstr("<ConsultarNfseRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                           "<Pedido><IdentificacaoRps><Numero>15</Numero><Serie>A&amp;</Serie>"));
  EXPECT_THAT(Dados(q.envios[0].dados), HasSubstr("</Prestador></Pedido>"));
}

// The range and taken-services queries put the provider block, the criteria and the page in a Pedido; a
// range from 10 to 10 still writes its final number.
TEST_P(UnidadeISSNet204, QueriesWrapTheirCriteriaInAPedido) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorFaixa("10", "10", 2);
  c.ConsultarNFSeServicoTomadoPorNumero("10");
  ASSERT_EQ(c.envios.size(), 2u);
  EXPECT_THAT(Dados(c.envios[0].dados),
              HasSubstr("<ConsultarNfseFaixaEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido><Prestador><CpfCnpj>"
                        "<Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
                        "<Faixa><NumeroNfseInicial>10</NumeroNfseInicial><NumeroNfseFinal>10</NumeroNfseFinal></Faixa>"
                        "<Pagina>2</Pagina></Pedido>"));
  EXPECT_EQ(c.envios[0].acao, "http://nfse.abrasf.org.br/ConsultarNfsePorFaixa");
  EXPECT_THAT(Dados(c.envios[1].dados), HasSubstr("<ConsultarNfseServicoTomadoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                                  "<Pedido><Consulente><CpfCnpj>"));
}

// A foreign taker's country goes in the service, none in its address; the municipality's parameter makes a
// Simples Nacional optant write a zero rate, and leaves any other provider's note as it was.
TEST_P(UnidadeISSNet204, ForeignTakerAndTheSimplesNacionalRate) {
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Tomador.Endereco.UF = "EX";
  n.Servico.CodigoPais = 249;
  c.Emitir("8", GetParam().modo);
  ASSERT_EQ(c.envios.size(), 1u);
  const std::string dados = Dados(c.envios[0].dados);
  EXPECT_THAT(dados, ::testing::ContainsRegex("<CodigoMunicipio>[0-9]+</CodigoMunicipio><CodigoPais>0249</CodigoPais>"
                                              "<ExigibilidadeISS>"));
  EXPECT_EQ(dados.find("<CodigoPais>"), dados.rfind("<CodigoPais>"));
  for (const auto& [optante, regime, escrita] : {std::tuple{snSim, retNenhum, true},
                                                 std::tuple{snNao, retMicroempresarioIndividual, true},
                                                 std::tuple{snNao, retNenhum, false}}) {
    Componente s;
    Preparar(s, 9100043);
    auto& nota = s.NotasFiscais().New().NFSe();
    nota = NotaBase();
    nota.OptanteSimplesNacional = optante;
    nota.RegimeEspecialTributacao = regime;
    nota.Servico.Valores.Aliquota = 0;
    s.Emitir("9", GetParam().modo);
    ASSERT_EQ(s.envios.size(), 1u);
    EXPECT_EQ(Dados(s.envios[0].dados).find("<Aliquota>") != std::string::npos, escrita);
  }
}

// The view link: one selection, the first that applies; the checks before anything is built; a reply's
// summaries with the response's own fields from the first that carries a link.
TEST_P(UnidadeISSNet204, ViewLinkQuerySelectsOneCriterionAndReadsEachLink) {
  const auto pedido = [&](const TInfConsultaLinkNFSe& inf, std::string resposta, std::string* enviado = nullptr) {
    auto c = std::make_unique<Componente>();
    Preparar(*c, GetParam().municipio);
    c->respostas.push_back(std::move(resposta));
    c->ConsultarLinkNFSe(inf);
    if (enviado && !c->envios.empty()) *enviado = Dados(c->envios[0].dados);
    return c;
  };
  const std::string links =
      RespostaISSNet204("ConsultarUrlNfse", "<ConsultarUrlNfseResposta><ListaLinks>"
                        "<Links><IdentificacaoNfse><Numero>801</Numero></IdentificacaoNfse><IdentificacaoRps><Numero>15"
                        "</Numero><Serie>A</Serie></IdentificacaoRps><UrlVisualizacaoNfse>https://v/801</UrlVisualizacaoNfse></Links>"
                        "<Links><IdentificacaoNfse><Numero>802</Numero></IdentificacaoNfse><UrlVisualizacaoNfse>https://v/802"
                        "</UrlVisualizacaoNfse></Links>"
                        "<Links><IdentificacaoNfse><Numero>803</Numero></IdentificacaoNfse><IdentificacaoRps><Numero>17"
                        "</Numero><Serie>A</Serie></IdentificacaoRps><UrlVisualizacaoNfse>https://v/803</UrlVisualizacaoNfse></Links>"
                        "</ListaLinks></ConsultarUrlNfseResposta>");
  TInfConsultaLinkNFSe inf;
  inf.NumeroNFSe = "801";
  inf.NumeroRps = 15;
  inf.SerieRps = "A";
  inf.TipoRps = "1";
  inf.Pagina = 1;
  std::string enviado;
  auto c = pedido(inf, links, &enviado);
  EXPECT_EQ(c->envios.at(0).acao, "http://nfse.abrasf.org.br/ConsultarUrlNfse");
  EXPECT_THAT(enviado, HasSubstr("<ConsultarUrlNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido><Prestador>"));
  EXPECT_THAT(enviado, HasSubstr("</Prestador><NumeroNfse>801</NumeroNfse><Pagina>1</Pagina></Pedido>"));
  const auto& r = c->WebService().ConsultaLinkNFSe;
  EXPECT_TRUE(r.Sucesso) << (r.Erros.Count() ? r.Erros[0].Descricao : "");
  ASSERT_EQ(r.Resumos.Count(), 3);
  EXPECT_EQ(r.Resumos[1].NumeroNota, "802");
  EXPECT_EQ(r.Resumos[1].NumeroRps, "");  // no IdentificacaoRps: no RPS number
  EXPECT_EQ(r.Resumos[2].Link, "https://v/803");
  EXPECT_EQ(r.NumeroNota, "801");
  EXPECT_EQ(r.NumeroRps, "15");
  EXPECT_EQ(r.Link, "https://v/801");

  // A competence month still running ends today.
  TInfConsultaLinkNFSe mes;
  mes.Competencia = dfe::Agora();
  mes.Pagina = 1;
  pedido(mes, links, &enviado);
  const auto hoje = dfe::FormatDateTime("yyyy-mm-dd", dfe::Agora());
  EXPECT_THAT(enviado, HasSubstr("<PeriodoCompetencia><DataInicial>" + hoje.substr(0, 8)));
  EXPECT_THAT(enviado, HasSubstr("<DataFinal>" + hoje + "</DataFinal></PeriodoCompetencia>"));

  // The checks, in their order, send nothing.
  TInfConsultaLinkNFSe semSerie;
  semSerie.NumeroRps = 15;
  semSerie.TipoRps = "1";
  TInfConsultaLinkNFSe semNada;
  semNada.Pagina = 1;
  TInfConsultaLinkNFSe semPagina;
  semPagina.NumeroNFSe = "801";
  for (const auto& [consulta, codigo] : {std::pair{semSerie, "X103"}, std::pair{semNada, "X108"},
                                         std::pair{semPagina, "X132"}}) {
    auto e = pedido(consulta, links);
    const auto& re = e->WebService().ConsultaLinkNFSe;
    ASSERT_GE(re.Erros.Count(), 1) << codigo;
    EXPECT_EQ(re.Erros[0].Codigo, codigo);
    EXPECT_FALSE(re.Sucesso);
    EXPECT_TRUE(e->envios.empty());
  }
  // A list without links.
  auto v = pedido(inf, RespostaISSNet204("ConsultarUrlNfse", "<ConsultarUrlNfseResposta><ListaLinks/></ConsultarUrlNfseResposta>"));
  ASSERT_GE(v->WebService().ConsultaLinkNFSe.Erros.Count(), 1);
  EXPECT_EQ(v->WebService().ConsultaLinkNFSe.Erros[0].Codigo, "X203");
  EXPECT_FALSE(v->WebService().ConsultaLinkNFSe.Sucesso);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeISSNet204, ::testing::Values(CasoDe(kISSNet204)), NomeDoCaso);

// ISSGoiania reads its answers by its own tree: the addresses' municipalities through the file beside the
// program, by the system's codes without their first digit, and the street from Endereco alone; a cancelled
// note told so even without its date; "L000" an alert; a query without its note, or an issue without its
// list, no success; every note of an issue kept.
class UnidadeISSGoiania : public UnidadesPlanas {};
TEST_P(UnidadeISSGoiania, AnswersAreReadByTheSystemsOwnTree) {
  const std::string arquivo = dfe::PastaDoPrograma() + "CidadesISSGoiania.txt";
  const std::string parcial = arquivo + "." + std::to_string(::getpid());
  ssltest::GravarArquivo(parcial, "93001;Anápolis;GO\r\n25207; Goiânia ; GO\r\n4567;Aparecida de Goiânia;GO\r\n");
  fs::rename(parcial, arquivo);
  std::string uf = "XX", nome = "?";
  BuscarMunicipioNoArquivoISSGoiania("4567", uf, nome);
  EXPECT_EQ(nome + "/" + uf, "/XX") << "a code the file lacks: no name, the UF untouched";
  BuscarMunicipioNoArquivoISSGoiania("025207", uf, nome);
  EXPECT_EQ(nome + "/" + uf, "Goiânia/GO") << "six digits against the five behind the first";

  Componente c;
  Preparar(c, GetParam().municipio);
  const auto responde = [&](const char* operacao, const std::string& abrasf) {
    c.respostas.push_back(RespostaISSGoiania(operacao, abrasf));
  };
  const std::string declaracao = "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
                                 "<Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
                                 "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>";
  responde("ConsultarNfsePorRps",
           "<ConsultarNfseRpsResposta><CompNfse><Nfse><InfNfse><Numero>801</Numero><CodigoVerificacao>V801"
           "</CodigoVerificacao><DataEmissao>2026-01-05T10:31:00</DataEmissao><PrestadorServico><Endereco>"
           "<Logradouro>RUA DO LOGRADOURO</Logradouro><Numero>5</Numero><CodigoMunicipio>925207</CodigoMunicipio>"
           "</Endereco></PrestadorServico><TomadorServico><Endereco><Endereco>RUA B</Endereco><CodigoMunicipio>"
           "100001</CodigoMunicipio><Uf>SP</Uf></Endereco></TomadorServico>" + declaracao +
           "</InfNfse></Nfse><NfseCancelamento><Confirmacao/></NfseCancelamento></CompNfse></ConsultarNfseRpsResposta>");
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& q = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "");
  EXPECT_EQ(q.NumeroNota, "801");
  EXPECT_EQ(q.DescSituacao, "Nota Cancelada");
  ASSERT_EQ(c.NotasFiscais().Count(), 1);
  const auto& lida = c.NotasFiscais()[0].NFSe();
  EXPECT_EQ(lida.Prestador.Endereco.Endereco, "") << "no street from Logradouro";
  EXPECT_EQ(lida.Prestador.Endereco.xMunicipio + "/" + lida.Prestador.Endereco.UF, "Goiânia/GO");
  EXPECT_EQ(lida.Tomador.Endereco.Endereco + "/" + lida.Tomador.Endereco.xMunicipio + "/" + lida.Tomador.Endereco.UF,
            "RUA B//SP");

  // "L000" is an alert even without a text; a longer code holding it is classed as any other.
  EXPECT_TRUE(c.Provedor().CodigoEhAlerta("L000", ""));
  EXPECT_FALSE(c.Provedor().CodigoEhErro("L000", ""));
  EXPECT_FALSE(c.Provedor().CodigoEhAlerta("L0001", ""));
  EXPECT_TRUE(c.Provedor().CodigoEhAlerta("L0001", "Aviso"));
  // An issue answered with an alert and two notes keeps both, the sent RPS's and a new one.
  c.NotasFiscais().Clear();
  c.NotasFiscais().New().NFSe() = NotaBase();
  responde("GerarNfse", "<GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo><Mensagem>"
                        "RPS convertido</Mensagem></MensagemRetorno></ListaMensagemRetorno><ListaNfse>" + CompNfse("801", "15") +
                            CompNfse("802", "16") + "</ListaNfse></GerarNfseResposta>");
  c.Emitir("7", meUnitario);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  EXPECT_EQ(e.Alertas.Count(), 1);
  ASSERT_EQ(c.NotasFiscais().Count(), 2);
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>801</Numero>"));
  EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<Numero>802</Numero>"));

  // No note where one is due: the error, and no success.
  const struct {
    const char* operacao;
    const char* resposta;
    const char* codigo;
  } faltas[] = {{"ConsultarNfsePorRps", "<ConsultarNfseRpsResposta/>", "X203"},
                {"GerarNfse", "<GerarNfseResposta><Protocolo>1</Protocolo></GerarNfseResposta>", "X202"},
                {"GerarNfse", "<GerarNfseResposta><ListaNfse/></GerarNfseResposta>", "X203"}};
  for (const auto& f : faltas) {
    SCOPED_TRACE(f.resposta);
    responde(f.operacao, f.resposta);
    c.NotasFiscais().Clear();
    c.NotasFiscais().New().NFSe() = NotaBase();
    if (std::string_view(f.operacao) == "GerarNfse") c.Emitir("8", meUnitario);
    else c.ConsultarNFSePorRps("15", "A", "1");
    const auto& r = std::string_view(f.operacao) == "GerarNfse"
                        ? static_cast<const TNFSeWebserviceResponse&>(c.WebService().Emite)
                        : static_cast<const TNFSeWebserviceResponse&>(c.WebService().ConsultaNFSeporRps);
    ASSERT_GE(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, f.codigo);
    EXPECT_FALSE(r.Sucesso);
  }
  fs::remove(arquivo);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeISSGoiania, ::testing::Values(CasoDe(kISSGoiania200)), NomeDoCaso);

// ISSJoinville's messages take the namespace of the environment the defaults were set in; the action, the
// envelope's namespace and the schema folder follow the environment of each call.
class UnidadeISSJoinville : public UnidadesPlanas {};
TEST_P(UnidadeISSJoinville, EnvironmentChoosesNamespacesActionsAndSchemaFolder) {
  const auto base = [](const char* host) { return std::string("http://") + host + ".joinville.sc.gov.br"; };
  Componente c;
  Preparar(c, GetParam().municipio);
  for (const auto& [ambiente, host, pasta] :
       {std::tuple{dfeConversao::taProducao, "nfemws", "ISSJoinville/2.04/Producao/"},
        std::tuple{dfeConversao::taHomologacao, "nfemwshomologacao", "ISSJoinville/2.04/Homologacao/"}}) {
    SCOPED_TRACE(host);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    c.SetProvider();
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_FALSE(c.envios.empty());
    EXPECT_EQ(c.envios.back().acao, base(host) + "/ConsultarNfseRpsEnvio");
    EXPECT_THAT(c.envios.back().dados, HasSubstr("xmlns=\"" + base(host) + "/\"><soapenv:Header/><soapenv:Body>"
                                                 "<ConsultarNfseRpsEnvio xmlns=\"" + base(host) + "\">"));
    EXPECT_TRUE(c.Provedor().GetSchemaPath().ends_with(pasta)) << c.Provedor().GetSchemaPath();
  }
  // Switched to production after its defaults, the provider calls production with the test messages.
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(c.envios.back().acao, base("nfemws") + "/ConsultarNfseRpsEnvio");
  EXPECT_THAT(c.envios.back().dados, HasSubstr("<ConsultarNfseRpsEnvio xmlns=\"" + base("nfemwshomologacao") + "\">"));
}

// The batch query gives the batch its situation: "4" once its notes are kept, the answer's own before, none
// when the answer has none; an answer without its list or its notes, or a note without its data, is an
// error and no success.
TEST_P(UnidadeISSJoinville, TheBatchQueryReadsTheBatchsSituationAndItsNotes) {
  const std::string nota = "<CompNfse><Nfse><InfNfse><Numero>801</Numero><CodigoVerificacao>V801</CodigoVerificacao>"
                           "<NumeroRps>15</NumeroRps></InfNfse></Nfse></CompNfse>";
  const struct {
    const char* nome;
    std::string resposta;
    const char* situacao;
    const char* erro;  // the first error, none when empty
  } casos[] = {
      {"notes kept", "<ConsultarLoteRpsResposta><Situacao>2</Situacao><ListaNfse>" + nota +
                         "</ListaNfse></ConsultarLoteRpsResposta>", "4", ""},
      {"no situation nor list", "<ConsultarLoteRpsResposta/>", "", "X202"},
      {"a list without notes", "<ConsultarLoteRpsResposta><Situacao>3</Situacao><ListaNfse/></ConsultarLoteRpsResposta>",
       "3", "X203"},
      {"a note without its data", "<ConsultarLoteRpsResposta><Situacao>3</Situacao><ListaNfse><CompNfse><Nfse/>"
                                  "</CompNfse></ListaNfse></ConsultarLoteRpsResposta>", "3", "X999"},
      {"the batch's own message", "<ConsultarLoteRpsResposta><ListaMensagemRetornoLote><MensagemRetornoLote><Codigo>"
                                  "E180</Codigo><Mensagem>Lote não encontrado</Mensagem></MensagemRetornoLote>"
                                  "</ListaMensagemRetornoLote></ConsultarLoteRpsResposta>", "", "E180"},
      {"an empty answer", "", "", "X201"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.respostas.push_back(k.resposta.empty() ? std::string() : RespostaISSJoinville("", k.resposta));
    c.ConsultarLoteRps("P7", "7");
    const auto& r = c.WebService().ConsultaLoteRps;
    EXPECT_EQ(r.Situacao, k.situacao);
    EXPECT_EQ(r.Sucesso, std::string_view(k.erro).empty());
    EXPECT_EQ(r.Erros.Count() ? r.Erros[0].Codigo : std::string(), k.erro);
    if (std::string_view(k.erro).empty()) EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>801</Numero>"));
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeISSJoinville, ::testing::Values(CasoDe(kISSJoinville204)), NomeDoCaso);

// MegaSoft's query names the RPS by its number alone; an RPS without a municipal tax code carries none, and
// one with an empty description still carries its Discriminacao.
class UnidadeMegaSoft : public UnidadesPlanas {};
TEST_P(UnidadeMegaSoft, TheQueryNamesTheRpsByItsNumberAloneAndTheRpsKeepsItsDescription) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorRps("15", "A", "1");
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_THAT(Dados(c.envios[0].dados), HasSubstr("<IdentificacaoRps><Numero>15</Numero></IdentificacaoRps>"));
  EXPECT_THAT(Dados(c.envios[0].dados), Not(HasSubstr("<Serie>")));
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Servico.Discriminacao.clear();
  n.Servico.CodigoTributacaoMunicipio.clear();
  c.Emitir("9", meUnitario);
  ASSERT_EQ(c.envios.size(), 2u);
  const std::string rps = Dados(c.envios[1].dados);
  EXPECT_THAT(rps, HasSubstr("</CodigoMunicipio><Discriminacao></Discriminacao>")) << rps;
  EXPECT_THAT(rps, Not(HasSubstr("CodigoTributacaoMunicipio")));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeMegaSoft, ::testing::Values(CasoDe(kMegaSoft200)), NomeDoCaso);

// Tiplan 2.03's own cases.
class UnidadeTiplan203 : public UnidadesPlanas {};

// Up to three RPS go in one unitary issue, each signed, each declaration carrying the schema's namespace;
// a fourth is refused before anything is sent. The envelope declares the web-service namespace
// with its slash, the SOAPAction has none; another version gives no provider.
TEST_P(UnidadeTiplan203, UnitaryIssueOfUpToThreeRpsAndTheNamespacesItDeclares) {
  const std::string ns = "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"";
  for (const int quantas : {3, 4}) {
    SCOPED_TRACE(quantas);
    Componente c;
    Preparar(c, GetParam().municipio);
    for (int i = 0; i < quantas; ++i) {
      auto& n = c.NotasFiscais().New().NFSe();
      n = NotaBase();
      n.IdentificacaoRps.Numero = std::to_string(15 + i);
    }
    c.respostas.push_back(unidades_planas_teste::Resposta("outputXML", "GerarNfse",
                                                          "<GerarNfseResposta><ListaNfse>" + CompNfse("801", "15") +
                                                              "</ListaNfse></GerarNfseResposta>"));
    c.Emitir("7", meUnitario);
    const auto& e = c.WebService().Emite;
    if (quantas == 4) {
      ASSERT_GE(e.Erros.Count(), 1);
      EXPECT_EQ(e.Erros[0].Codigo, "X003");
      EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("máximo de 3 RPS"));
      EXPECT_TRUE(c.envios.empty());
      EXPECT_FALSE(e.Sucesso);
      continue;
    }
    ASSERT_EQ(c.envios.size(), 1u) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
    EXPECT_EQ(c.envios[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
    EXPECT_THAT(c.envios[0].dados, HasSubstr("xmlns:nfse=\"http://nfse.abrasf.org.br/\"><soapenv:Header/><soapenv:Body>"
                                             "<nfse:GerarNfseRequest><nfseCabecMsg>"));
    const std::string dados = Dados(c.envios[0].dados);
    int declaracoes = 0;
    for (auto i = dados.find("<InfDeclaracaoPrestacaoServico " + ns); i != std::string::npos;
         i = dados.find("<InfDeclaracaoPrestacaoServico " + ns, i + 1))
      ++declaracoes;
    EXPECT_EQ(declaracoes, 3) << dados;
    // Each RPS checked on its own: the declaration names its namespace itself, so the piece stands alone.
    int assinadas = 0;
    for (auto i = dados.find("<Rps><InfDeclaracaoPrestacaoServico"); i != std::string::npos;
         i = dados.find("<Rps><InfDeclaracaoPrestacaoServico", i + 1)) {
      const auto fim = dados.find("</Signature></Rps>", i);
      ASSERT_NE(fim, std::string::npos) << dados;
      EXPECT_TRUE(AssinaturaConfere(dados.substr(i, fim + 18 - i), "InfDeclaracaoPrestacaoServico", "Rps"));
      ++assinadas;
    }
    EXPECT_EQ(assinadas, 3) << dados;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  }
  Componente c;
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proTiplan, ve202), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proTiplan, ve203), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeTiplan203, ::testing::Values(CasoDe(kTiplan203)), NomeDoCaso);

// Betha 2.02's own cases.
class UnidadeBetha202 : public UnidadesPlanas {};

// The escaped answer is unescaped once: an ampersand of a message reads back as itself.
TEST_P(UnidadeBetha202, AnAmpersandOfTheAnswerReadsBackAsItself) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.respostas.push_back(Resposta("return", "ConsultarNfsePorRps",
                                 "<ConsultarNfseRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo>"
                                 "<Mensagem>Tomador Silva &amp; Filhos sem cadastro</Mensagem></MensagemRetorno>"
                                 "</ListaMensagemRetorno></ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "E1");
  EXPECT_EQ(r.Erros[0].Descricao, "Tomador Silva & Filhos sem cadastro");
}

// The party responsible for the retention goes only where the ISS is retained; the batch Id follows the
// batch number, and no Id goes where the settings name no identifier attribute.
TEST_P(UnidadeBetha202, RetentionsPartyOnlyWhereRetainedAndTheBatchId) {
  for (const auto retido : {stRetencao, stNormal}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.IssRetido = retido;
    n.Servico.ResponsavelRetencao = rtTomador;
    c.Emitir("15", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string dados = Dados(c.envios[0].dados);
    EXPECT_EQ(dados.find("<ResponsavelRetencao>") != std::string::npos, retido == stRetencao) << dados;
    EXPECT_THAT(dados, HasSubstr("<LoteRps Id=\"lote15\""));
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  c.Provedor().GetConfigGeral().Identificador.clear();
  EXPECT_EQ(c.Provedor().GerarIdLote("15"), "");
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeBetha202, ::testing::Values(CasoDe(kBetha202)), NomeDoCaso);

// DSF 2.0x's own cases.
class UnidadeDSF200 : public UnidadesPlanas {};

// The request is validated against the written schema with the namespace on its root and sent without it,
// its signatures holding for what is sent; a reply's ampersand, escaped only by the decoding, reads back as
// itself.
TEST_P(UnidadeDSF200, ValidatedWithTheNamespaceSentWithoutAndAnAmpersandReadBack) {
  Componente c;
  Preparar(c, GetParam().municipio);
  ValidarComEsquemas(c);
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  c.respostas.push_back(RespostaISSNet204("RecepcionarLoteRpsSincrono",
                                          "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><Protocolo>P7"
                                          "</Protocolo><ListaNfse>" + CompNfse("801", "15") +
                                              "</ListaNfse></EnviarLoteRpsSincronoResposta>"));
  c.Emitir("7", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(c.envios.size(), 1u) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  EsperarValidadoEAceito(e);
  const std::string dados = MensagemNaOperacao(c.envios[0].dados);
  EXPECT_EQ(dados.find("xmlns=\"http://www.abrasf.org.br/nfse.xsd\""), std::string::npos) << dados;
  EXPECT_TRUE(AssinaturaConfere(dados, "LoteRps", "EnviarLoteRpsSincronoEnvio")) << dados;

  c.respostas.push_back("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<ConsultarNfsePorRpsResponse>&lt;ConsultarNfseRpsResposta&gt;&lt;ListaMensagemRetorno&gt;"
                        "&lt;MensagemRetorno&gt;&lt;Codigo&gt;E4&lt;/Codigo&gt;&lt;Mensagem&gt;RPS &amp; lote"
                        "&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
                        "&lt;/ConsultarNfseRpsResposta&gt;</ConsultarNfsePorRpsResponse></soap:Body></soap:Envelope>");
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& q = c.WebService().ConsultaNFSeporRps;
  ASSERT_GE(q.Erros.Count(), 1);
  EXPECT_EQ(q.Erros[0].Descricao, "RPS & lote");
  Componente outra;
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(outra, proDSF, ve202), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeDSF200, ::testing::Values(CasoDe(kDSF200), CasoDe(kDSF203)), NomeDoCaso);

// Abaco 2.04's own cases.
class UnidadeAbaco204 : public UnidadesPlanas {};

// The system takes batches asynchronously only: the synchronous and one-RPS sends are not offered and stop
// before anything is sent; a range of one note still names its final number; another version gives no
// provider.
TEST_P(UnidadeAbaco204, AsynchronousOnlyAndTheRangesFinalNumber) {
  for (const auto modo : {meLoteSincrono, meUnitario}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    EXPECT_EQ(c.Provedor().GetConfigGeral().ModoEnvio, meLoteAssincrono);
    const auto& s = c.Provedor().GetConfigGeral().ServicosDisponibilizados();
    EXPECT_FALSE(s.EnviarLoteSincrono || s.EnviarUnitario);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", modo);
    EXPECT_TRUE(c.envios.empty());
    EXPECT_GE(c.WebService().Emite.Erros.Count(), 1);
    EXPECT_FALSE(c.WebService().Emite.Sucesso);
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorFaixa("10", "10");
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].acao, "http://www.e-nfs.com.braction/AA24_CONSULTARNFSEPORFAIXA.Execute");
  EXPECT_THAT(MensagemAbaco204(c.envios[0].dados),
              HasSubstr("<NumeroNfseInicial>10</NumeroNfseInicial><NumeroNfseFinal>10"));
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proAbaco, ve202), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proAbaco, ve204), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeAbaco204, ::testing::Values(CasoDe(kAbaco204)), NomeDoCaso);

// DBSeller 2.04's own cases.
class UnidadeDBSeller204 : public UnidadesPlanas {};

// The envelope's namespace is the registry's for the environment; the system's own error element gives one
// error with its code, an empty one none; the services-rendered query nests its provider in a
// ConsultarNfseEnvio of its own; another version gives no provider.
TEST_P(UnidadeDBSeller204, RegistryNamespaceItsOwnErrorElementAndTheServicesRenderedQuery) {
  for (const auto& [ambiente, segmento] : {std::pair{dfeConversao::taProducao, "producao"},
                                           std::pair{dfeConversao::taHomologacao, "homologacao"}}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    c.respostas.push_back(Resposta("return", "ConsultarNfsePorRps",
                                   "<ConsultarNfseRpsResposta><ErroWebServiceResposta><CodigoErro>E90</CodigoErro>"
                                   "<MensagemErro>Servi&#231;o indispon&#237;vel</MensagemErro>"
                                   "</ErroWebServiceResposta></ConsultarNfseRpsResposta>"));
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(c.envios[0].dados,
                HasSubstr(std::string("xmlns:e=\"http://dbseller.teste/webservice/") + segmento + "\""));
    EXPECT_EQ(c.envios[0].acao, "");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    ASSERT_GE(q.Erros.Count(), 1);
    EXPECT_EQ(q.Erros[0].Codigo, "E90");
    EXPECT_FALSE(q.Sucesso);
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  c.respostas.push_back(Resposta("return", "ConsultarNfsePorRps",
                                 "<ConsultarNfseRpsResposta><ErroWebServiceResposta><CodigoErro>E90</CodigoErro>"
                                 "<MensagemErro></MensagemErro></ErroWebServiceResposta></ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  for (int i = 0; i < c.WebService().ConsultaNFSeporRps.Erros.Count(); ++i)
    EXPECT_NE(c.WebService().ConsultaNFSeporRps.Erros[i].Codigo, "E90");
  c.ConsultarNFSeServicoPrestadoPorNumero("801");
  ASSERT_EQ(c.envios.size(), 2u);
  EXPECT_THAT(Dados(c.envios[1].dados),
              HasSubstr("<ConsultarNfseServicoPrestadoEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">"
                        "<ConsultarNfseEnvio><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                        "<InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><NumeroNfse>801</NumeroNfse>"
                        "</ConsultarNfseEnvio></ConsultarNfseServicoPrestadoEnvio>"));
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proDBSeller, ve202), nullptr);

  // A text's ampersand is escaped once more with the message, so that the service reads it back as written.
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Servico.Discriminacao = "Pecas & servicos";
  c.Emitir("7", meLoteSincrono);
  ASSERT_EQ(c.envios.size(), 3u);
  EXPECT_THAT(c.envios[2].dados, HasSubstr("Pecas &amp;amp; servicos"));
  EXPECT_THAT(Dados(c.envios[2].dados), HasSubstr("<Discriminacao>Pecas &amp; servicos</Discriminacao>"));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeDBSeller204, ::testing::Values(CasoDe(kDBSeller204)), NomeDoCaso);

// SilTecnologia 2.03's own cases.
class UnidadeSilTecnologia203 : public UnidadesPlanas {};

// An issue the service answers with a bare text under return fails with that text as an error without
// code, beside the layout's own account of the missing notes; other versions give no provider.
TEST_P(UnidadeSilTecnologia203, AnIssueAnsweredWithABareTextFailsWithThatText) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.respostas.push_back("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<ns2:recepcionarLoteRpsSincronoResponse xmlns:ns2=\"http://nfse.abrasf.org.br\"><return>"
                        "Prestador n&#227;o autorizado</return></ns2:recepcionarLoteRpsSincronoResponse>"
                        "</soap:Body></soap:Envelope>");
  c.Emitir("7", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].acao, "");
  EXPECT_FALSE(e.Sucesso);
  ASSERT_GE(e.Erros.Count(), 2);
  EXPECT_EQ(e.Erros[0].Codigo, "X202");
  EXPECT_EQ(e.Erros[e.Erros.Count() - 1].Codigo, "");
  EXPECT_EQ(e.Erros[e.Erros.Count() - 1].Descricao, "Prestador não autorizado");
  for (const auto v : {ve202, ve204}) EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proSilTecnologia, v), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proSilTecnologia, ve203), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSilTecnologia203, ::testing::Values(CasoDe(kSilTecnologia203)), NomeDoCaso);

// SimplISS 2.03's own cases.
class UnidadeSimplISS203 : public UnidadesPlanas {};

// The special tax regime in the system's codes both ways, an unknown code no regime and a failure; the
// versions the manager serves.
TEST_P(UnidadeSimplISS203, ItsOwnRegimeCodesAndTheVersionsItServes) {
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& p = c.Provedor();
  bool ok = false;
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "7"), retTribFaturamentoVariavel);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(retImune), "10");
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(retMicroempresarioIndividual), "5");
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(retExigibSuspensaAdm),
            "12 - Exigibilidade suspensa por procedimento administrativo");
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "13"), retNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(retMovimentoMensal), "");
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(retMovimentoMensal), "");
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proSimplISS, ve204), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proSimplISS, ve203), nullptr);
}

// The synchronous batch is not offered: it stops before anything is sent. The municipality that asks for
// it has its rate with four decimals.
TEST_P(UnidadeSimplISS203, NoSynchronousBatchAndTheRateInFourDecimalsWhereAsked) {
  {
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_TRUE(c.envios.empty());
    ASSERT_GE(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, "X001");
    EXPECT_EQ(e.Erros[0].Descricao, "Serviço não implementado pelo Provedor.");
    EXPECT_FALSE(e.Sucesso);
  }
  for (const auto& [municipio, aliquota] : {std::pair{GetParam().municipio, "<Aliquota>5.00</Aliquota>"},
                                            std::pair{9100162, "<Aliquota>5.0000</Aliquota>"}}) {
    Componente c;
    Preparar(c, municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteAssincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(Dados(c.envios[0].dados), HasSubstr(aliquota));
  }
}

// The service's further information of a note is read with the system's escaped line breaks as real ones.
TEST_P(UnidadeSimplISS203, ServicesFurtherInformationReadWithItsLineBreaks) {
  const std::string nota =
      "<CompNfse><Nfse><InfNfse><Numero>801</Numero><CodigoVerificacao>V801</CodigoVerificacao><DataEmissao>"
      "2026-01-05T10:31:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps>"
      "<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>"
      "2026-01-05</DataEmissao><Status>1</Status></Rps><Servico><Valores><ValorServicos>10.00</ValorServicos>"
      "</Valores><ItemListaServico>0105</ItemListaServico><Discriminacao>Servico</Discriminacao><CodigoMunicipio>"
      "3163201</CodigoMunicipio><OutrasInformacoes>Primeira&amp;lt;br&amp;gt;Segunda</OutrasInformacoes></Servico>"
      "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  Componente c;
  Preparar(c, GetParam().municipio);
  ASSERT_TRUE(c.NotasFiscais().LoadFromString(nota, false));
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().OutrasInformacoes, "Primeira\r\nSegunda");
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSimplISS203, ::testing::Values(CasoDe(kSimplISS203)), NomeDoCaso);

// WebISS 2.02's own cases.
class UnidadeWebISS202 : public UnidadesPlanas {};

// A synchronous batch is read from its own reply element, not from the asynchronous one's; the manager
// serves 2.02 and no neighbouring version.
TEST_P(UnidadeWebISS202, SynchronousBatchReadFromItsOwnReplyAndTheVersionsItServes) {
  for (const char* resposta : {"EnviarLoteRpsSincronoResposta", "EnviarLoteRpsResposta"}) {
    SCOPED_TRACE(resposta);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.respostas.push_back(unidades_planas_teste::Resposta(
        "outputXML", "RecepcionarLoteRpsSincrono",
        std::string("<") + resposta + "><Protocolo>P7</Protocolo><ListaNfse>" + CompNfse("801", "15") +
            "</ListaNfse></" + resposta + ">"));
    c.Emitir("7", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_EQ(e.Protocolo, std::string_view(resposta) == "EnviarLoteRpsSincronoResposta" ? "P7" : "");
  }
  Componente c;
  for (const auto v : {ve201, ve204}) EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proWebISS, v), nullptr);
  EXPECT_NE(TNFSeXProviderManager::GetProvider(c, proWebISS, ve202), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeWebISS202, ::testing::Values(CasoDe(kWebISS202)), NomeDoCaso);

// Tecnos's batch identifiers carry the year: this suite's is fixed, so what it compares holds every year.
const bool kAnoFixoTecnos = (AnoDosLotesTecnos = [] { return 2025; }, true);

// Tecnos's identifiers, the company named in its queries, and its alerts.
class UnidadeTecnos : public UnidadesPlanas {};
TEST_P(UnidadeTecnos, BatchAndCancellationIdentifiersOfTheirOwnForm) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  // A batch number longer than 16 digits keeps its first 16.
  c.Emitir("12345678901234567890", meLoteSincrono);
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_THAT(MensagemTecnos(c.envios[0].dados), HasSubstr("<LoteRps Id=\"1202511222333000181" "1234567890123456\""));
  TInfCancelamento canc;
  canc.NumeroNFSe = "123";
  canc.CodCancelamento = "2";
  canc.MotCancelamento = "Emitida com erro";
  const auto antes = c.envios.size();
  c.CancelarNFSe(canc);
  ASSERT_GT(c.envios.size(), antes);
  const std::string pedido = MensagemTecnos(c.envios[antes].dados);
  EXPECT_THAT(pedido, HasSubstr("<Pedido><InfPedidoCancelamento Id=\"11222333000181000000123\"><IdentificacaoNfse>"));
  EXPECT_THAT(pedido, HasSubstr("<CodigoCancelamento>2</CodigoCancelamento><MotivoCancelamento>Emitida com erro"
                                "</MotivoCancelamento></InfPedidoCancelamento>"));
  EXPECT_TRUE(AssinaturaConfere(pedido, "InfPedidoCancelamento", "Pedido")) << pedido;
  // Without a reason no cancellation goes.
  const auto enviados = c.envios.size();
  canc.MotCancelamento.clear();
  c.CancelarNFSe(canc);
  for (auto i = enviados; i < c.envios.size(); ++i) EXPECT_THAT(c.envios[i].dados, Not(HasSubstr("CancelarNfseEnvio")));
  ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
}

// The service text goes through the writer's text treatment (accents and repeated blanks taken off), except
// for a provider in municipality 3304557, whose text goes as it was given, escaped once.
TEST_P(UnidadeTecnos, DescriptionWithoutTheTextTreatmentForAProviderIn3304557) {
  const std::string texto = "Serviço  de reparo & peças";
  std::map<std::string, std::string> escrito;
  for (const char* municipio : {"3304557", "3163201"}) {
    Componente c;
    Preparar(c, GetParam().municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Prestador.Endereco.CodigoMunicipio = municipio;
    n.Servico.Discriminacao = texto;
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    std::smatch m;
    const std::string lote = MensagemTecnos(c.envios[0].dados);
    ASSERT_TRUE(std::regex_search(lote, m, std::regex("<Discriminacao>([^<]*)</Discriminacao>"))) << lote;
    escrito[municipio] = m[1].str();
  }
  EXPECT_EQ(escrito["3304557"], "Serviço  de reparo &amp; peças");
  EXPECT_EQ(escrito["3163201"], "Servico de reparo &amp; pecas");
}

TEST_P(UnidadeTecnos, QueriesNameTheCompanyAndA0000IsAnAlert) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.Configuracoes().Geral().Emitente.RazSocial = "Serviços Açaí & Cia";
  c.respostas.push_back(RespostaTecnos(
      "ConsultarNfsePorRps",
      "<ConsultarNfseRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>A0000</Codigo><Mensagem>Consulta "
      "registrada</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>E9</Codigo><Mensagem></Mensagem>"
      "</MensagemRetorno></ListaMensagemRetorno><ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>A1</Codigo>"
      "<Mensagem>Aviso</Mensagem></MensagemRetorno></ListaMensagemAlertaRetorno></ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_THAT(MensagemTecnos(c.envios.back().dados),
              HasSubstr("</Cnpj></CpfCnpj><RazaoSocial>Servicos Acai &amp; Cia</RazaoSocial><InscricaoMunicipal>"));
  EXPECT_THAT(c.envios.back().dados, HasSubstr("Servicos Acai &amp;amp; Cia"));
  const auto& r = c.WebService().ConsultaNFSeporRps;
  // The alerts are the system's (after the schema's word); the message without text is dropped; the only
  // error is the missing note.
  std::string alertas, erros;
  for (int i = 0; i < r.Alertas.Count(); ++i) alertas += r.Alertas[i].Codigo + " " + r.Alertas[i].Descricao + ";";
  for (int i = 0; i < r.Erros.Count(); ++i) erros += r.Erros[i].Codigo + ";";
  EXPECT_THAT(alertas, HasSubstr("A0000 Consulta registrada;A1 Aviso;"));
  EXPECT_EQ(erros, "X203;");
  // A list holding its message directly still gives it.
  c.respostas.push_back(RespostaTecnos("ConsultarNfsePorRps",
                                       "<ConsultarNfseRpsResposta><ListaMensagemRetorno><Codigo>E4</Codigo><Mensagem>"
                                       "RPS nao encontrado</Mensagem></ListaMensagemRetorno></ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("16", "A", "1");
  const auto& r2 = c.WebService().ConsultaNFSeporRps;
  ASSERT_GE(r2.Erros.Count(), 1);
  EXPECT_EQ(r2.Erros[0].Codigo, "E4");
  EXPECT_FALSE(r2.Sucesso);
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeTecnos, ::testing::Values(CasoDe(kTecnos201)), NomeDoCaso);

// SigCorp 2.03 reads its answers' dates in the order the municipality's FormatoData names; its cancellation
// is confirmed one level deeper.
class UnidadeSigCorp : public UnidadesPlanas {};
TEST_P(UnidadeSigCorp, DatesInTheOrderTheMunicipalityNamesAndTheCancellationOneLevelDeeper) {
  struct Municipio {
    int codigo;
    const char* emissao;  // 5 January 2026 as the municipality writes it
  };
  for (const auto& m : {Municipio{9100172, "01/05/2026"}, Municipio{9100174, "05/01/2026"}}) {
    SCOPED_TRACE(m.codigo);
    Componente c;
    Preparar(c, m.codigo);
    std::string nota = CompNfse("801", "15");
    qv::text::TrocaTodos(nota, "2026-01-05T10:31:00", m.emissao);
    c.respostas.push_back(RespostaSigCorp203("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + nota +
                                                                        "</ConsultarNfseRpsResposta>"));
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& q = c.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "");
    EXPECT_EQ(q.Data, dfe::EncodeDate(2026, 1, 5));
  }
  Componente c;
  Preparar(c, 9100172);
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  c.respostas.push_back(RespostaSigCorp203("CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                                           "<Confirmacao><DataHora>01/06/2026</DataHora></Confirmacao>"
                                                           "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>"));
  c.CancelarNFSe(canc);
  EXPECT_EQ(c.WebService().CancelaNFSe.RetCancelamento->DataHora, dfe::EncodeDate(2026, 1, 6));
  EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso);
  // Without the Cancelamento level the confirmation is not found.
  c.respostas.clear();
  c.respostas.push_back(Resposta("", "CancelaNota", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                                    "<Confirmacao><DataHoraCancelamento>01/06/2026</DataHoraCancelamento>"
                                                    "</Confirmacao></NfseCancelamento></RetCancelamento>"
                                                    "</CancelarNfseResposta>"));
  c.CancelarNFSe(canc);
  const auto& r = c.WebService().CancelaNFSe;
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X204");
  EXPECT_FALSE(r.Sucesso);
}

// SigCorp 2.04's SOAPAction: the registry's SoapAction, or its namespace where it gives none, then "#".
TEST_P(UnidadeSigCorp, Version204ActionFromTheRegistry) {
  struct Municipio {
    int codigo;
    dfeConversao::TpcnTipoAmbiente ambiente;
    const char* acao;
  };
  for (const auto& m : {Municipio{9100175, dfeConversao::taProducao, "ws#ConsultarNfsePorRps"},
                        Municipio{9100173, dfeConversao::taProducao, "http://sigcorp.teste/producao/ws#ConsultarNfsePorRps"}}) {
    Componente c;
    Preparar(c, m.codigo);
    c.Configuracoes().WebServices().Ambiente = m.ambiente;
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(c.envios[0].acao, m.acao);
    EXPECT_THAT(c.envios[0].dados, HasSubstr("xmlns:ws=\"http://sigcorp.teste/producao/ws\"><soapenv:Header/>"
                                             "<soapenv:Body><ws:ConsultarNfsePorRps><xml><![CDATA["));
  }
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSigCorp, ::testing::Values(CasoDe(kSigCorp203)), NomeDoCaso);

// Sigep: the credentials first in every request, put in after signing; the requests edited as the system
// reads them; the RPS's type and status as letters.
class UnidadeSigep : public UnidadesPlanas {};
TEST_P(UnidadeSigep, CredentialsAfterSigningAndTheRequestsAsTheSystemReadsThem) {
  Componente c;
  Preparar(c, GetParam().municipio);
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  canc.CodVerificacao = "V801";
  canc.MotCancelamento = "Emitida com erro";
  // The system requires its access key: without it nothing is built or sent.
  c.Configuracoes().Geral().Emitente.WSChaveAcesso.clear();
  c.CancelarNFSe(canc);
  EXPECT_TRUE(c.envios.empty());
  ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X124");
  c.Configuracoes().Geral().Emitente.WSChaveAcesso = "k<1";
  const auto antes = c.envios.size();
  c.CancelarNFSe(canc);
  ASSERT_GT(c.envios.size(), antes);
  const std::string envelope = c.envios[antes].dados;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(envelope, m, std::regex("<CancelarNfseEnvio>(.*)</CancelarNfseEnvio>")));
  std::string pedido = m[1].str();
  for (const auto& [de, para] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    qv::text::TrocaTodos(pedido, de, para);
  // The password and the access key escaped.
  EXPECT_THAT(pedido, HasSubstr("<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><credenciais><usuario>usuario"
                                "</usuario><senha>s&lt;nh&amp;a</senha><chavePrivada>k&lt;1</chavePrivada></credenciais><Pedido>"));
  EXPECT_THAT(pedido, HasSubstr("<DescricaoCancelamento>Emitida com erro</DescricaoCancelamento>"));
  EXPECT_THAT(pedido, Not(HasSubstr("Motivo")));
  EXPECT_THAT(pedido, Not(HasSubstr("<CodigoMunicipio>")));
  // The signature, over the request as edited, still holds once the service takes its credentials apart.
  EXPECT_TRUE(AssinaturaConfere(SemCredenciaisSigep(pedido), "InfPedidoCancelamento", "Pedido")) << pedido;

  c.ConsultarNFSePorRps("15", "A", "1");
  const std::string consulta = MensagemSigep(c.envios.back().dados);
  // The ABRASF type the caller gives goes in the system's own letters.
  EXPECT_THAT(consulta, HasSubstr("<IdentificacaoRps><Numero>15</Numero><Tipo>R1</Tipo>"));
  EXPECT_THAT(consulta, Not(HasSubstr("<Serie>")));
  EXPECT_THAT(c.envios.back().dados, HasSubstr("&lt;credenciais&gt;"));

  // Without a user nothing goes.
  const auto enviados = c.envios.size();
  c.Configuracoes().Geral().Emitente.WSUser.clear();
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(c.envios.size(), enviados);
  ASSERT_GE(c.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X119");
}

TEST_P(UnidadeSigep, TypeAndStatusAsLetters) {
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& p = c.Provedor();
  EXPECT_EQ(p.TipoRPSToStr(trCupom), "R3");
  EXPECT_EQ(p.StatusRPSToStr(srCancelado), "CA");
  bool ok = false;
  EXPECT_EQ(p.StrToTipoRPS(ok, "r2"), trNFConjugada);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.StrToTipoRPS(ok, "X"), trRPS);
  EXPECT_FALSE(ok);
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSigep, ::testing::Values(CasoDe(kSigep200)), NomeDoCaso);

// TcheInfo's header names the municipality in production and "9999999" elsewhere, and the issuer's login
// and password as configured when the request goes.
class UnidadeTcheInfo : public UnidadesPlanas {};
TEST_P(UnidadeTcheInfo, HeaderOfTheEnvironmentAndTheCurrentCredentials) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_THAT(c.envios.back().dados, HasSubstr("&lt;CodigoIBGE&gt;9999999&lt;/CodigoIBGE&gt;"));
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  c.Configuracoes().Geral().Emitente.WSUser = "outro";
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(c.envios.back().acao, "http://nfse.abrasf.org.br/action/ANFSEWEBSERVICE.CONSULTARNFSERPS");
  EXPECT_THAT(c.envios.back().dados, HasSubstr("&lt;CodigoIBGE&gt;9100177&lt;/CodigoIBGE&gt;&lt;CpfCnpj&gt;outro"));
  // No identifier attributes, no country codes.
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meUnitario);
  const std::string rps = MensagemTcheInfo(c.envios.back().dados);
  EXPECT_THAT(rps, HasSubstr("<InfDeclaracaoPrestacaoServico><Rps>"));
  EXPECT_THAT(rps, Not(HasSubstr("CodigoPais")));
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeTcheInfo, ::testing::Values(CasoDe(kTcheInfo204)), NomeDoCaso);

// ModernizacaoPublica reads only the Erro elements of the list (the answer's own where there is no list),
// each an error whatever its texts.
class UnidadeModernizacaoPublica : public UnidadesPlanas {};
TEST_P(UnidadeModernizacaoPublica, OnlyTheErroElementsOfTheListAreRead) {
  Componente c;
  Preparar(c, GetParam().municipio);
  for (const auto& [resposta, codigos] :
       {std::pair<std::string, std::string>{"<ConsultarNfseRpsResposta><ListaMensagemRetorno><Erro><ErroID>E1</ErroID>"
                                            "<ErroMensagem>Um</ErroMensagem></Erro><MensagemRetorno><Codigo>E9</Codigo>"
                                            "<Mensagem>ABRASF</Mensagem></MensagemRetorno><Erro><ErroID>E2</ErroID></Erro>"
                                            "</ListaMensagemRetorno><Erro><ErroID>E3</ErroID></Erro>"
                                            "</ConsultarNfseRpsResposta>", "E1;E2;"},
        {"<ConsultarNfseRpsResposta><Erro><ErroID>E4</ErroID><ErroMensagem>Sem lista</ErroMensagem>"
         "<ErroSolucao>Corrija</ErroSolucao></Erro></ConsultarNfseRpsResposta>", "E4;"}}) {
    c.respostas.push_back(Resposta("ConsultarNfsePorRpsReturn", "ConsultarNfsePorRps", resposta));
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    std::string lidos;
    for (int i = 0; i < r.Erros.Count(); ++i)
      if (r.Erros[i].Codigo.starts_with("E")) lidos += r.Erros[i].Codigo + ";";
    EXPECT_EQ(lidos, codigos);
    EXPECT_FALSE(r.Sucesso);
  }
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeModernizacaoPublica, ::testing::Values(CasoDe(kModernizacaoPublica202)), NomeDoCaso);

// Libre's refused batch, in an element of the system's own, reads as the batch's message; a reply with the
// code beside a filled list is read as it comes.
class UnidadeLibre : public UnidadesPlanas {};
TEST_P(UnidadeLibre, TheSystemsRefusalReadsAsTheBatchsMessage) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.respostas.push_back(Resposta("return", "RecepcionarLoteRps",
                                 "<ErroWebServiceResposta><ListaMensagemRetorno></ListaMensagemRetorno><CodigoErro>E77"
                                 "</CodigoErro><MensagemErro>Lote &amp; RPS recusados</MensagemErro>"
                                 "</ErroWebServiceResposta>"));
  c.Emitir("7", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "E77");
  EXPECT_EQ(e.Erros[0].Descricao, "Lote & RPS recusados");
  EXPECT_FALSE(e.Sucesso);
  c.respostas.push_back(Resposta("return", "RecepcionarLoteRps",
                                 "<ErroWebServiceResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E5</Codigo>"
                                 "<Mensagem>Da lista</Mensagem></MensagemRetorno></ListaMensagemRetorno><CodigoErro>E77"
                                 "</CodigoErro></ErroWebServiceResposta>"));
  c.Emitir("8", meLoteAssincrono);
  ASSERT_GE(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "E5");
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeLibre, ::testing::Values(CasoDe(kLibre204)), NomeDoCaso);

// PublicSoft: the token call, the token each later call carries, and the replies that bring none.
class UnidadePublicSoft : public UnidadesPlanas {
 public:
  // A token reply as the system sends it: its message list escaped under return.
  static std::string RespostaToken(const std::string& codigo, const std::string& mensagem) {
    return unidades_planas_teste::Resposta("return", "GerarToken",
                                           "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>" +
                                               codigo + "</Codigo><Mensagem>" + mensagem +
                                               "</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                               "</EnviarLoteRpsResposta>");
  }
  // The token the header of a request carries.
  static std::string Token(const std::string& envelope) {
    std::smatch m;
    if (!std::regex_search(envelope, m, std::regex("<soapenv:Header>.*<token xsi:type=\"xsd:string\">([^<]*)</token>")))
      return "(sem token)";
    return m[1].str();
  }
};

TEST_P(UnidadePublicSoft, TheTokenCallSendsTheAccessKeyAndLaterCallsTheTokenItGot) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.respostas.push_back(RespostaToken("L000", "Bearer abc.123"));
  c.GerarToken();
  const auto& t = c.WebService().GerarToken;
  EXPECT_TRUE(t.Sucesso) << (t.Erros.Count() ? t.Erros[0].Descricao : "");
  EXPECT_EQ(t.Token, "Bearer abc.123");
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].acao, "urn:index.GerarToken#GerarToken");
  EXPECT_THAT(c.envios[0].dados,
              HasSubstr("xmlns:urn=\"urn:index.GerarToken\"><soapenv:Header><producao xsi:type=\"xsd:boolean\">false"
                        "</producao><token xsi:type=\"xsd:string\">chave-acesso</token><codigoCidade "
                        "xsi:type=\"xsd:string\">s&lt;nh&amp;a</codigoCidade></soapenv:Header><soapenv:Body>"
                        "<urn:GerarToken soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                        "</urn:GerarToken></soapenv:Body>"));

  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(Token(c.envios.back().dados), "Bearer abc.123");
  EXPECT_EQ(c.envios.back().acao, "urn:index.ConsultarNfseRpsEnvio#ConsultarNfseRpsEnvio");
  // The asynchronous batch alone goes in CDATA.
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meLoteAssincrono);
  EXPECT_THAT(c.envios.back().dados,
              HasSubstr("<urn:EnviarLoteRpsEnvio soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                        "<xml><![CDATA[<EnviarLoteRpsEnvio"));
  EXPECT_EQ(Token(c.envios.back().dados), "Bearer abc.123");
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  c.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(c.envios.back().url, "https://publicsoft.teste/ws");
  EXPECT_THAT(c.envios.back().dados, HasSubstr("<producao xsi:type=\"xsd:boolean\">true</producao>"));
}

// A token is the issuer's and the municipality's: another company's component, or the same component
// switched to another company, never sends it.
TEST_P(UnidadePublicSoft, EachIssuerKeepsItsOwnToken) {
  Componente a, b;
  Preparar(a, GetParam().municipio);
  Preparar(b, GetParam().municipio);
  b.Configuracoes().Geral().Emitente.CNPJ = "99888777000166";
  a.respostas.push_back(RespostaToken("L000", "Bearer A-1"));
  a.GerarToken();
  b.respostas.push_back(RespostaToken("L000", "Bearer B-2"));
  b.GerarToken();
  a.ConsultarNFSePorRps("15", "A", "1");
  b.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(Token(a.envios.back().dados), "Bearer A-1");
  EXPECT_EQ(Token(b.envios.back().dados), "Bearer B-2");
  a.Configuracoes().Geral().Emitente.CNPJ = "99888777000166";
  a.ConsultarNFSePorRps("15", "A", "1");
  EXPECT_EQ(Token(a.envios.back().dados), "");
}

// A reply without a bearer token: its messages (or "X201" when empty) are the errors, and the text never
// becomes the token: none is sent where none was kept, the kept one stays.
TEST_P(UnidadePublicSoft, ATokenReplyWithoutATokenIsAnErrorAndLeavesTheKeptOne) {
  struct Recusa {
    std::string resposta, codigo, texto;
  };
  for (const auto& r : {Recusa{RespostaToken("E401", "Chave de acesso inválida"), "E401", "Chave de acesso inválida"},
                        Recusa{"", "X201", "WebService retornou um XML vazio."},
                        Recusa{"Acesso negado", "", "Acesso negado"},
                        Recusa{RespostaToken("L000", ""), "X213", "Não foi retornado nenhum Token."}}) {
    SCOPED_TRACE(r.codigo);
    for (const bool guardado : {false, true}) {
      Componente c;
      Preparar(c, GetParam().municipio);
      if (guardado) {
        c.respostas.push_back(RespostaToken("L000", "Bearer velho"));
        c.GerarToken();
      }
      c.respostas.push_back(r.resposta);
      c.GerarToken();
      const auto& t = c.WebService().GerarToken;
      EXPECT_FALSE(t.Sucesso);
      ASSERT_GE(t.Erros.Count(), 1);
      EXPECT_EQ(t.Erros[0].Codigo, r.codigo);
      EXPECT_EQ(t.Erros[0].Descricao, r.texto);
      EXPECT_TRUE(t.Token.empty());
      c.ConsultarNFSePorRps("15", "A", "1");
      EXPECT_EQ(Token(c.envios.back().dados), guardado ? "Bearer velho" : "");
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadePublicSoft, ::testing::Values(CasoDe(kPublicSoft203)), NomeDoCaso);

// Pronim 2.0x's own cases.
class UnidadePronim202 : public UnidadesPlanas {};

// A whole value goes without decimals unless the municipality's parameter keeps them; the retention's
// party goes only where the ISS is retained; 2.03 has a provider of its own, 2.04 none.
TEST_P(UnidadePronim202, WholeValuesRetentionsPartyAndTheVersions) {
  struct Linha {
    int municipio;
    TnfseSituacaoTributaria retido;
    const char* valor;
    bool responsavel;
  };
  for (const Linha& l : {Linha{9100154, stRetencao, "<ValorServicos>150</ValorServicos>", true},
                         Linha{9100154, stNormal, "<ValorServicos>150</ValorServicos>", false},
                         Linha{9100156, stNormal, "<ValorServicos>150.00</ValorServicos>", false}}) {
    SCOPED_TRACE(l.municipio);
    Componente c;
    Preparar(c, l.municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.ValorServicos = qv::data::Currency::FromInt(150);
    n.Servico.Valores.IssRetido = l.retido;
    n.Servico.ResponsavelRetencao = rtTomador;
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string dados = Dados(c.envios[0].dados);
    EXPECT_THAT(dados, HasSubstr(l.valor));
    EXPECT_EQ(dados.find("<ResponsavelRetencao>") != std::string::npos, l.responsavel) << dados;
  }
  Componente c;
  EXPECT_EQ(&dynamic_cast<TProvedorDeclarativoAbrasfV2&>(*TNFSeXProviderManager::GetProvider(c, proPronim, ve203))
                 .Descricao(),
            &kPronim203);
  EXPECT_EQ(TNFSeXProviderManager::GetProvider(c, proPronim, ve204), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadePronim202, ::testing::Values(CasoDe(kPronim202)), NomeDoCaso);

// SystemPro writes the RPS's own group only where the municipality names "GerarGrupoRps"; the single
// generation goes in CDATA like the batch, the cancellation escaped, and no call carries a SOAPAction.
class UnidadeSystemPro : public UnidadesPlanas {};
TEST_P(UnidadeSystemPro, TheRpsGroupByTheMunicipalityAndCDataOrEscapedByTheOperation) {
  for (const auto& [municipio, grupo] : {std::pair{9100190, false}, std::pair{9100191, true}}) {
    SCOPED_TRACE(municipio);
    Componente c;
    Preparar(c, municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    c.Emitir("9", meUnitario);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string& corpo = c.envios[0].dados;
    EXPECT_THAT(corpo, HasSubstr("<ns2:GerarNfse><nfseCabecMsg><![CDATA[<cabecalho"));
    EXPECT_THAT(corpo, HasSubstr("</nfseCabecMsg><nfseDadosMsg><![CDATA[<GerarNfseEnvio"));
    EXPECT_EQ(c.envios[0].acao, "");
    const std::string rps = Dados(corpo);
    EXPECT_EQ(rps.find("<Rps><IdentificacaoRps>") != std::string::npos, grupo) << rps;
    EXPECT_EQ(rps.find("<DataEmissao>") != std::string::npos, grupo) << rps;
    EXPECT_TRUE(AssinaturaConfere(rps, "InfDeclaracaoPrestacaoServico", "Rps")) << rps;
  }
  Componente c;
  Preparar(c, 9100190);
  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  c.respostas.push_back(Resposta("return", "CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                                                           "<Confirmacao><DataHora>2026-01-06T09:00:00</DataHora>"
                                                           "</Confirmacao></NfseCancelamento></RetCancelamento>"
                                                           "</CancelarNfseResposta>"));
  c.CancelarNFSe(canc);
  EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso);
  // The cancellation and the range query that looks the cancelled note up go escaped.
  ASSERT_EQ(c.envios.size(), 2u);
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<ns2:CancelarNfse><nfseCabecMsg>&lt;cabecalho"));
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<nfseDadosMsg>&lt;CancelarNfseEnvio"));
  EXPECT_THAT(c.envios[1].dados, HasSubstr("<ns2:ConsultarNfseFaixa><nfseCabecMsg>&lt;cabecalho"));
  for (const auto& envio : c.envios) {
    EXPECT_EQ(envio.dados.find("CDATA"), std::string::npos);
    EXPECT_EQ(envio.acao, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSystemPro, ::testing::Values(CasoDe(kSystemPro201)), NomeDoCaso);

// Sintese's range query goes by its own SOAPAction and in the ABRASF message's element, unlike the
// Request-named systems'.
class UnidadeSintese : public UnidadesPlanas {};
TEST_P(UnidadeSintese, TheRangeQueryByItsOwnNames) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.ConsultarNFSePorFaixa("801", "805");
  ASSERT_GE(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].acao, "http://nfse.sintese.com.br/ConsultarNfseFaixa");
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<nfse:ConsultarNfseFaixaEnvio><nfseCabecMsg>&lt;cabecalho"));
  EXPECT_THAT(c.envios[0].dados, HasSubstr("xmlns:nfse=\"http://nfse.abrasf.org.br\""));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSintese, ::testing::Values(CasoDe(kSintese204)), NomeDoCaso);

// Sudoeste's messages, every one an error, in either naming, from the list, its Erro elements or the root;
// a rate below one is taken as already a fraction.
class UnidadeSudoeste : public UnidadesPlanas {};
TEST_P(UnidadeSudoeste, ErrorsInBothNamingsAndRatesAsFractions) {
  struct Linha {
    const char* resposta;
    std::vector<std::pair<std::string, std::string>> erros;
  };
  const Linha linhas[] = {
      {"<ConsultarNfseRpsResposta><ListaMensagemRetorno><Erro><ErroID>E1</ErroID><ErroMensagem>Primeiro</ErroMensagem>"
       "<ErroSolucao>Corrija</ErroSolucao></Erro><Erro><Codigo>E2</Codigo><Mensagem>Segundo</Mensagem></Erro>"
       "</ListaMensagemRetorno></ConsultarNfseRpsResposta>",
       {{"E1", "Primeiro"}, {"E2", "Segundo"}}},
      {"<ConsultarNfseRpsResposta><ListaMensagemRetorno><Codigo>A9</Codigo><Mensagem>Direto</Mensagem>"
       "</ListaMensagemRetorno></ConsultarNfseRpsResposta>",
       {{"A9", "Direto"}}},
      {"<ConsultarNfseRpsResposta><Erro><ErroID>E3</ErroID><ErroMensagem>Na raiz</ErroMensagem></Erro>"
       "</ConsultarNfseRpsResposta>",
       {{"E3", "Na raiz"}}},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.resposta);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.respostas.push_back(RespostaSudoeste("ConsultarNfsePorRps", l.resposta));
    c.ConsultarNFSePorRps("15", "A", "1");
    const auto& r = c.WebService().ConsultaNFSeporRps;
    // The service's messages first; the note the answer lacks is the engine's own error after them.
    ASSERT_GE(r.Erros.Count(), static_cast<int>(l.erros.size()));
    for (std::size_t i = 0; i < l.erros.size(); ++i) {
      EXPECT_EQ(r.Erros[static_cast<int>(i)].Codigo, l.erros[i].first);
      EXPECT_EQ(r.Erros[static_cast<int>(i)].Descricao, l.erros[i].second);
    }
    EXPECT_FALSE(r.Sucesso);
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  auto& n = c.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Servico.Valores.Aliquota = 0.05;
  c.Emitir("9", meLoteSincrono);
  ASSERT_GE(c.envios.size(), 1u);
  EXPECT_THAT(MensagemSudoeste(c.envios[0].dados), HasSubstr("<Aliquota>0.05</Aliquota>"));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSudoeste, ::testing::Values(CasoDe(kSudoeste202)), NomeDoCaso);

// Sistemas4R names its operations by environment: production's elements and SOAPActions, the test
// environment's with "h" and "AH"; the batch query in its own namespace, with no "/" after "action".
class UnidadeSistemas4R : public UnidadesPlanas {};
TEST_P(UnidadeSistemas4R, OperationNamesByEnvironmentAndTheBatchQueryInItsOwnNamespace) {
  struct Esperado {
    dfeConversao::TpcnTipoAmbiente ambiente;
    const char *cancela, *acaoCancela, *lote, *acaoLote;
  };
  for (const auto& k : {Esperado{dfeConversao::taProducao, "<CancelarNfse.Execute xmlns=\"Abrasf2\"><Entrada>&lt;CancelarNfseEnvio",
                                 "Abrasf2action/ACANCELARNFSE.Execute", "<ConsultarLoteRps.Execute xmlns=\"AbrasfNFSe\"><Entrada>",
                                 "AbrasfNFSeactionACONSULTARLOTERPS.Execute"},
                        Esperado{dfeConversao::taHomologacao, "<hCancelarNfse.Execute xmlns=\"Abrasf2\"><Entrada>&lt;CancelarNfseEnvio",
                                 "Abrasf2action/AHCANCELARNFSE.Execute", "<hConsultarLoteRps.Execute xmlns=\"AbrasfNFSe\"><Entrada>",
                                 "AbrasfNFSeactionAHCONSULTARLOTERPS.Execute"}}) {
    SCOPED_TRACE(k.acaoCancela);
    Componente c;
    Preparar(c, GetParam().municipio);
    c.Configuracoes().WebServices().Ambiente = k.ambiente;
    TInfCancelamento canc;
    canc.NumeroNFSe = "801";
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    c.ConsultarLoteRps("P7", "7");
    ASSERT_GE(c.envios.size(), 2u);
    EXPECT_EQ(c.envios[0].url, k.ambiente == dfeConversao::taProducao ? "https://sistemas4r.teste/ws"
                                                                       : "https://sistemas4r.teste/ws-homologacao");
    EXPECT_THAT(c.envios[0].dados, HasSubstr(k.cancela));
    EXPECT_EQ(c.envios[0].acao, k.acaoCancela);
    EXPECT_THAT(c.envios.back().dados, HasSubstr(k.lote));
    EXPECT_EQ(c.envios.back().acao, k.acaoLote);
    // No header goes with the message, and the envelope declares no namespace of the system's.
    EXPECT_EQ(c.envios.back().dados.find("cabecalho"), std::string::npos);
    EXPECT_THAT(c.envios.back().dados, HasSubstr("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"));
  }
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSistemas4R, ::testing::Values(CasoDe(kSistemas4R200)), NomeDoCaso);

// Infisc 2.01's and 2.03's own cases.
class UnidadeInfisc2 : public UnidadesPlanas {};

// Both versions pass the engine's validation in the schema's namespace with what they send; 2.01 names its
// RPS "rps" + number + series, 2.03 keeps the layout's name. A range reply whose closing tag the system
// gets wrong is read, and its note stored; a message's "<Signature>)" stays text and an "&" reads back.
TEST_P(UnidadeInfisc2, ValidatedAsSentRpsNamedByVersionAndTheRepairedReplies) {
  const bool v201 = GetParam().unidade == &kInfisc201;
  Componente c;
  Preparar(c, GetParam().municipio);
  ValidarComEsquemas(c);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.respostas.push_back(RespostaInfisc2("RecepcionarLoteRpsSincrono",
                                        "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><Protocolo>P7"
                                        "</Protocolo><ListaNfse>" + CompNfse("801", "15") +
                                            "</ListaNfse></EnviarLoteRpsSincronoResposta>"));
  c.Emitir("7", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(c.envios.size(), 1u) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  EsperarValidadoEAceito(e);
  EXPECT_EQ(c.envios[0].dados.find("abrasf.org.br/nfse.xsd"), std::string::npos) << "sent as the system takes it";
  const std::string id = c.NotasFiscais()[0].NFSe().InfID.ID;
  if (v201) EXPECT_EQ(id, "rps15A");
  else EXPECT_NE(id, "rps15A");

  c.respostas.push_back("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<ConsultarNfseFaixaResponse xmlns=\"http://nfse.abrasf.org.br\"><ConsultarNfseFaixaResposta>"
                        "<ListaNfse>" + CompNfse("802", "16") + "</ListaNfse><ConsultarNfseFaixaResposta>"
                        "</ConsultarNfseFaixaResponse></soap:Body></soap:Envelope>");
  c.ConsultarNFSePorFaixa("802", "802");
  const auto& f = c.WebService().ConsultaNFSe;
  ASSERT_EQ(c.envios.size(), 2u);
  EXPECT_THAT(c.envios[1].dados, HasSubstr("<soapenv:Body><ConsultarNfseFaixa><nfseCabecMsg>"));
  EXPECT_THAT(c.envios[1].dados, HasSubstr("</Signature></ConsultarNfseFaixaEnvio></nfseDadosMsg>"));
  EXPECT_TRUE(f.Sucesso) << (f.Erros.Count() ? f.Erros[0].Descricao : "");
  bool guardada = false;
  for (int i = 0; i < c.NotasFiscais().Count(); ++i)
    guardada = guardada || c.NotasFiscais()[i].XmlNfse().find("<Numero>802</Numero>") != std::string::npos;
  EXPECT_TRUE(guardada);

  c.respostas.push_back(RespostaInfisc2("ConsultarNfsePorRps",
                                        "<ConsultarNfseRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160"
                                        "</Codigo><Mensagem>Assinatura &lt;Signature&gt;) inv&aacute;lida &amp; "
                                        "recusada</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                        "</ConsultarNfseRpsResposta>"));
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& q = c.WebService().ConsultaNFSeporRps;
  ASSERT_GE(q.Erros.Count(), 1);
  EXPECT_EQ(q.Erros[0].Codigo, "E160");
  EXPECT_EQ(q.Erros[0].Descricao, "Assinatura [Signature]) inválida & recusada");
  EXPECT_FALSE(q.Sucesso);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeInfisc2, ::testing::Values(CasoDe(kInfisc201), CasoDe(kInfisc203)), NomeDoCaso);

// IPM 2.04's own cases.
class UnidadeIPM204 : public UnidadesPlanas {};

// What IPM answers besides its escaped ABRASF documents: a JSON object's "retorno" is one message of its
// code as it came, a JSON without one an empty answer; a bare text one error of code 999; its own retorno of
// msg and code one message; an escaped carriage return a line break. A note saved nested in item reads as
// one that is not. The services-taken query is not offered.
// The note's lines go apart as the system's CR LF, both characters kept in the request.
TEST_P(UnidadeIPM204, TheLinesOfTheDescriptionKeepTheirLineFeed) {
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meLoteSincrono);
  ASSERT_FALSE(c.envios.empty());
  EXPECT_THAT(c.envios[0].dados, HasSubstr("<Discriminacao>Linha 1&#13;&#10;Linha 2</Discriminacao>"));
}

TEST_P(UnidadeIPM204, JsonTextAndItsOwnAnswersBecomeMessagesAndNotesReadFromItem) {
  Componente c;
  Preparar(c, GetParam().municipio);
  {
    // The batch without its version attribute passes the engine's validation against the system's schema.
    ValidarComEsquemas(c, "ipm204/");
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.respostas.push_back(RespostaIPM204("RecepcionarLoteRpsSincrono",
                                         "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><ListaNfse>" +
                                             CompNfse("801", "15") + "</ListaNfse></EnviarLoteRpsSincronoResposta>"));
    c.Emitir("7", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    EsperarValidadoEAceito(e);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_THAT(c.envios[0].dados, HasSubstr("<net:EnviarLoteRpsSincronoEnvio><LoteRps><NumeroLote>"));
  }
  const auto consulta = [&c](const std::string& resposta) -> const TNFSeConsultaNFSeporRpsResponse& {
    c.respostas.push_back(resposta);
    c.ConsultarNFSePorRps("15", "A", "1");
    return c.WebService().ConsultaNFSeporRps;
  };
  struct Linha {
    const char* resposta;
    const char* codigo;
    const char* texto;
  };
  const Linha linhas[] = {
      {"{\"retorno\":{\"code\":\"1\",\"msg\":\"Lote &amp; RPS <recusado>\"}}", "1", "Lote & RPS <recusado>"},
      {"Servi\xC3\xA7o indispon\xC3\xADvel & fora do ar", "999", "Serviço indisponível & fora do ar"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><retorno><msg>Sem permiss&atilde;o</msg><code>00123</code></retorno>",
       "00123", "Sem permissão"},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.resposta);
    const auto& q = consulta(l.resposta);
    ASSERT_GE(q.Erros.Count(), 1);
    EXPECT_EQ(q.Erros[0].Codigo, l.codigo);
    EXPECT_EQ(q.Erros[0].Descricao, l.texto);
    EXPECT_FALSE(q.Sucesso);
  }
  {
    const auto& q = consulta("{\"outra\":\"coisa\"}");
    EXPECT_FALSE(q.Sucesso);
    ASSERT_GE(q.Erros.Count(), 1);
    EXPECT_EQ(q.Erros[0].Codigo, "X201");
  }
  {
    const auto& q = consulta(RespostaIPM204("ConsultarNfsePorRps",
                                            "<ConsultarNfseRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>"
                                            "E4</Codigo><Mensagem>Linha 1&#13;Linha 2</Mensagem></MensagemRetorno>"
                                            "</ListaMensagemRetorno></ConsultarNfseRpsResposta>"));
    ASSERT_GE(q.Erros.Count(), 1);
    EXPECT_THAT(q.Erros[0].Descricao, ::testing::MatchesRegex("Linha 1\r?\nLinha 2"));
  }
  {
    // A range whose second note lacks its number: the first is stored, and no error is made of it.
    std::string sem = CompNfse("805", "19");
    qv::text::TrocaTodos(sem, "<Numero>805</Numero>", "");
    c.respostas.push_back(RespostaIPM204("ConsultarNfseFaixaEnvio", "<ConsultarNfseFaixaResposta><ListaNfse>" +
                                                                        CompNfse("804", "18") + sem +
                                                                        "</ListaNfse></ConsultarNfseFaixaResposta>"));
    c.ConsultarNFSePorFaixa("804", "805");
    const auto& f = c.WebService().ConsultaNFSe;
    EXPECT_EQ(f.Erros.Count(), 0) << f.Erros[0].Codigo << " " << f.Erros[0].Descricao;
    bool guardada = false;
    for (int i = 0; i < c.NotasFiscais().Count(); ++i)
      guardada = guardada || c.NotasFiscais()[i].XmlNfse().find("<Numero>804</Numero>") != std::string::npos;
    EXPECT_TRUE(guardada);
  }
  c.NotasFiscais().Clear();
  ASSERT_TRUE(c.NotasFiscais().LoadFromString(NfseEmItem(CompNfse("803", "17"))));
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "803");

  const auto antes = c.envios.size();
  c.ConsultarNFSeServicoTomadoPorNumero("1");
  EXPECT_EQ(c.envios.size(), antes);
  EXPECT_FALSE(c.WebService().ConsultaNFSe.Sucesso);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeIPM204, ::testing::Values(CasoDe(kIPM204)), NomeDoCaso);

// SiapSistemas's namespace and SOAPActions from the municipality's alias (without one, "RPS" alone, and the
// call is still made); its own batch counts the notes and names itself after the list; the test sending
// mode builds no batch.
class UnidadeSiapSistemas : public UnidadesPlanas {};
TEST_P(UnidadeSiapSistemas, NamespaceAndActionsFromTheAliasOfTheMunicipality) {
  for (const auto& [municipio, ns] : {std::pair{9100331, "SantaremRPS"}, std::pair{9100332, "RPS"}}) {
    SCOPED_TRACE(ns);
    Componente c;
    Preparar(c, municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meUnitario);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(c.envios[0].acao, std::string(ns) + "action/AGERARNFSE.Execute");
    EXPECT_THAT(c.envios[0].dados, HasSubstr(" xmlns:nfse=\"" + std::string(ns) + "\"><soapenv:Header/>"));
    EXPECT_THAT(c.envios[0].dados, HasSubstr("<nfse:GerarNfse.Execute><nfse:Cabecalho "));
    EXPECT_THAT(c.envios[0].dados, HasSubstr("</nfse:Cabecalho><nfse:Gerarnfseenvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Rps>"));
  }
}
TEST_P(UnidadeSiapSistemas, ItsOwnBatchOfThreeNotesAndNoBatchInTheTestMode) {
  {
    Componente c;
    Preparar(c, GetParam().municipio);
    for (const char* numero : {"15", "16", "17"}) {
      auto& n = c.NotasFiscais().New().NFSe();
      n = NotaBase();
      n.IdentificacaoRps.Numero = numero;
    }
    c.Emitir("15", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string m = MensagemSiap(c.envios[0].dados);
    EXPECT_THAT(m, ::testing::StartsWith("<nfse:Enviarloterpssincronoenvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                         "<LoteRps><NumeroLote>15</NumeroLote>"));
    EXPECT_THAT(m, HasSubstr("<QuantidadeRps>3</QuantidadeRps><ListaRps>"));
    EXPECT_THAT(m, ::testing::EndsWith("</ListaRps><Id>Lote_15</Id><Versao>2.03</Versao></LoteRps>"
                                       "</nfse:Enviarloterpssincronoenvio>"));
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("7", meTeste);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(c.envios.empty());
  EXPECT_FALSE(e.Sucesso);
  EXPECT_THAT(e.ArquivoEnvio, ::testing::StartsWith("<nfse:Enviarloterpsenvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Rps>"));
  EXPECT_THAT(e.ArquivoEnvio, Not(HasSubstr("LoteRps")));
}
INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSiapSistemas, ::testing::Values(CasoDe(kSiapSistemas203)), NomeDoCaso);

// VersaTecnologia's root goes into the web-service namespace of the environment before anything is signed,
// so every signature holds on what is sent; a root not written as looked for stays as built, with an alert.
class UnidadeVersaTecnologia : public UnidadesPlanas {};
TEST_P(UnidadeVersaTecnologia, RootRewrittenBeforeSigningAndLeftAloneWhereItsTagIsMissing) {
  const auto Dados = [](const std::string& envelope) { return unidades_planas_teste::Dados(envelope); };
  {
    SCOPED_TRACE("production, 2.02");
    Componente c;
    Preparar(c, 9100310);
    c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
    c.SetProvider();
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(c.envios[0].acao, "http://versa.teste/webservices/2.02/servicos#RecepcionarLoteRpsSincrono");
    EXPECT_THAT(c.envios[0].dados, HasSubstr("xmlns:ns1=\"http://versa.teste/webservices/2.02/nfse.wsdl\""));
    EXPECT_THAT(c.envios[0].dados, HasSubstr("&lt;cabecalho versao=\"202\" xmlns=\"http://versa.teste/webservices/2.02/servicos\""));
    const std::string lote = Dados(c.envios[0].dados);
    EXPECT_TRUE(lote.starts_with("<EnviarLoteRpsSincronoEnvio xmlns=\"http://versa.teste/webservices/2.02/servicos\"><LoteRps"))
        << lote;
    EXPECT_TRUE(AssinaturaConfere(lote, "LoteRps", "EnviarLoteRpsSincronoEnvio")) << lote;
    EXPECT_TRUE(AssinaturaConfere(lote, "InfDeclaracaoPrestacaoServico", "Rps")) << lote;
    const auto& alertas = c.WebService().Emite.Alertas;
    for (int i = 0; i < alertas.Count(); ++i) EXPECT_EQ(alertas[i].Codigo, "X800") << alertas[i].Descricao;
  }
  {
    SCOPED_TRACE("single RPS, 2.02");
    Componente c;
    Preparar(c, 9100310);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meUnitario);
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(c.envios[0].acao, "http://homologa.versa.teste:8443/webservices/2.02/servicos#GerarNfse");
    const std::string pedido = Dados(c.envios[0].dados);
    EXPECT_TRUE(pedido.starts_with("<GerarNfseEnvio xmlns=\"http://homologa.versa.teste/webservices/2.02/servicos\"><Rps>"))
        << pedido;
    EXPECT_TRUE(AssinaturaConfere(pedido, "InfDeclaracaoPrestacaoServico", "Rps")) << pedido;
  }
  {
    SCOPED_TRACE("2.01 cancellation");
    Componente c;
    Preparar(c, 9100311);
    TInfCancelamento canc;
    canc.NumeroNFSe = "801";
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    ASSERT_GE(c.envios.size(), 1u);
    const std::string pedido = Dados(c.envios[0].dados);
    EXPECT_TRUE(pedido.starts_with("<CancelarNfseEnvio xmlns=\"http://homologa.versa201.teste/servicos\"><Pedido>"
                                   "<InfPedidoCancelamento Id=")) << pedido;
    EXPECT_TRUE(AssinaturaConfere(pedido, "InfPedidoCancelamento", "Pedido")) << pedido;
  }
  {
    SCOPED_TRACE("no XML namespace in the registry");
    Componente c;
    Preparar(c, 9100312);
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string lote = Dados(c.envios[0].dados);
    EXPECT_TRUE(lote.starts_with("<EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps")) << lote;
    EXPECT_TRUE(AssinaturaConfere(lote, "LoteRps", "EnviarLoteRpsSincronoEnvio")) << lote;
    const auto& alertas = c.WebService().Emite.Alertas;
    bool nomeada = false;
    for (int i = 0; i < alertas.Count(); ++i)
      nomeada |= alertas[i].Descricao.find("não encontrado <EnviarLoteRpsSincronoEnvio xmlns=\"\">") != std::string::npos;
    EXPECT_TRUE(nomeada);
  }
}

// The party that retains goes only where someone retains: never an empty element, which the ABRASF schema
// refuses.
TEST_P(UnidadeVersaTecnologia, RetentionsPartyOnlyWhereSomeoneRetains) {
  for (const auto [responsavel, escrito] : {std::pair{rtTomador, true}, std::pair{rtPrestador, false},
                                            std::pair{rtNenhum, false}}) {
    Componente c;
    Preparar(c, 9100310);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.ResponsavelRetencao = responsavel;
    c.Emitir("7", meLoteSincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string lote = unidades_planas_teste::Dados(c.envios[0].dados);
    EXPECT_EQ(lote.find("<ResponsavelRetencao></ResponsavelRetencao>"), std::string::npos) << lote;
    EXPECT_EQ(lote.find("<ResponsavelRetencao>") != std::string::npos, escrito) << lote;
  }
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeVersaTecnologia, ::testing::Values(CasoDe(kVersaTecnologia202)), NomeDoCaso);

// Prodata: no ISS value whatever the note holds, the federal values and the rate even at zero, the item code
// without its leading zero; a municipality with a production address only refuses the test environment.
class UnidadeProdata : public UnidadesPlanas {};
TEST_P(UnidadeProdata, NoIssValueFederalValuesAlwaysAndNoTestAddress) {
  for (const int iss : {0, 50}) {
    SCOPED_TRACE(iss);
    Componente c;
    Preparar(c, GetParam().municipio);
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.Servico.Valores.ValorIss = Currency::FromInt(iss);
    n.Servico.Valores.Aliquota = 0;
    n.Servico.ItemListaServico = "0105";
    c.Emitir("9", meLoteAssincrono);
    ASSERT_EQ(c.envios.size(), 1u);
    const std::string lote = Dados(c.envios[0].dados);
    EXPECT_EQ(lote.find("ValorIss"), std::string::npos) << lote;
    for (const char* t : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                          "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<Aliquota>0.0000</Aliquota>",
                          "<ItemListaServico>1.05</ItemListaServico>"})
      EXPECT_THAT(lote, HasSubstr(t));
  }
  Componente c;
  Preparar(c, 9100314);
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(c.envios.empty());
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_THAT(r.Erros[0].Descricao,
              HasSubstr("Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."));
  EXPECT_FALSE(r.Sucesso);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeProdata, ::testing::Values(CasoDe(kProdata201)), NomeDoCaso);

// SiapNet's notes: every municipality code with its check digit recomputed, the service's fields only
// directly under Servico, the street only from Endereco, the total without the tourism tax; the asynchronous
// batch's answer looked for under the system's name.
class UnidadeSiapNet : public UnidadesPlanas {};
TEST_P(UnidadeSiapNet, CodesWithTheirCheckDigitAndGroupsReadOnlyWhereTheSystemPutsThem) {
  const auto nota = [](const std::string& servico, const std::string& tomador) {
    return "<CompNfse><Nfse><InfNfse><Numero>801</Numero><CodigoVerificacao>V801</CodigoVerificacao><DataEmissao>"
           "2026-01-05T10:31:00</DataEmissao><PrestadorServico><RazaoSocial>Prestador</RazaoSocial><Endereco>"
           "<Logradouro>Rua do Prestador</Logradouro><Numero>5</Numero><CodigoMunicipio>3550300</CodigoMunicipio>"
           "<Uf>SP</Uf></Endereco></PrestadorServico><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
           "<Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>"
           "2026-01-05</DataEmissao><Status>1</Status></Rps>" + servico + "<TomadorServico><RazaoSocial>Cliente"
           "</RazaoSocial>" + tomador + "</TomadorServico></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
           "</InfNfse></Nfse></CompNfse>";
  };
  const std::string servico =
      "<Servico><Valores><ValorServicos>100.00</ValorServicos><DescontoIncondicionado>10.00</DescontoIncondicionado>"
      "<ValorTTS>5.00</ValorTTS></Valores><ItemListaServico></ItemListaServico><CodigoTributacaoMunicipio>0105"
      "</CodigoTributacaoMunicipio><Discriminacao>Servico</Discriminacao><CodigoMunicipio>3106209</CodigoMunicipio>"
      "<MunicipioIncidencia>123</MunicipioIncidencia></Servico>";
  struct Linha {
    const char* caso;
    std::string xml;
    std::function<void(const TNFSe&)> confere;
  };
  const Linha linhas[] = {
      {"codes, street, item and total", nota(servico, "<Endereco><Endereco>Rua A</Endereco><CodigoMunicipio>9999999"
                                                      "</CodigoMunicipio><Uf>MG</Uf></Endereco>"),
       [](const TNFSe& n) {
         EXPECT_EQ(n.Servico.CodigoMunicipio, "3106200");
         EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, "3550308");
         EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "9999999");
         EXPECT_EQ(n.Servico.MunicipioIncidencia, 0) << "a code that cannot be adjusted";
         EXPECT_EQ(n.Prestador.Endereco.Endereco, "") << "no street from Logradouro";
         EXPECT_NE(n.Servico.ItemListaServico, "01.05") << "no item from CodigoTributacaoMunicipio";
         EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, Currency::FromInt(90)) << "no tourism tax";
         EXPECT_EQ(n.Servico.Discriminacao, "Servico");
       }},
      {"fields one level deeper are not read",
       nota("<Servico><tcDadosServico><Valores><ValorServicos>100.00</ValorServicos></Valores><Discriminacao>Dentro"
            "</Discriminacao></tcDadosServico></Servico>", ""),
       [](const TNFSe& n) {
         EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromInt(0));
         EXPECT_EQ(n.Servico.Discriminacao, "");
         EXPECT_EQ(n.Servico.CodigoMunicipio, "Código Inválido");
       }},
      {"a taker abroad in Brazil keeps its state",
       nota(servico, "<Endereco><Uf>MG</Uf><CodigoMunicipio>3106200</CodigoMunicipio></Endereco><EnderecoExterior>"
                     "<CodigoPais>1058</CodigoPais></EnderecoExterior>"),
       [](const TNFSe& n) { EXPECT_EQ(n.Tomador.Endereco.UF, "MG"); }},
      {"a taker abroad elsewhere is EX",
       nota(servico, "<Endereco><Uf>MG</Uf></Endereco><EnderecoExterior><EnderecoCompletoExterior>Av. Paris 1"
                     "</EnderecoCompletoExterior><CodigoPais>249</CodigoPais></EnderecoExterior>"),
       [](const TNFSe& n) {
         EXPECT_EQ(n.Tomador.Endereco.UF, "EX");
         EXPECT_EQ(n.Tomador.Endereco.Endereco, "Av. Paris 1");
         EXPECT_EQ(n.Tomador.Endereco.CodigoPais, 249);
       }},
  };
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.caso);
    Componente c;
    Preparar(c, GetParam().municipio);
    ASSERT_TRUE(c.NotasFiscais().LoadFromString(l.xml, false));
    l.confere(c.NotasFiscais()[0].NFSe());
  }
  Componente c;
  Preparar(c, GetParam().municipio);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.respostas.push_back(Resposta("outputXML", "RecepcionarLoteRps", "<RecepcionarLoteRpsResposta><NumeroLote>7"
                                 "</NumeroLote><Protocolo>P7</Protocolo></RecepcionarLoteRpsResposta>"));
  c.Emitir("7", meLoteAssincrono);
  EXPECT_EQ(c.WebService().Emite.Protocolo, "P7");
  EXPECT_TRUE(c.WebService().Emite.Sucesso);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSiapNet, ::testing::Values(CasoDe(kSiapNet200)), NomeDoCaso);

// NotaInteligente declares the registry's namespace of the configured environment as the envelope's default,
// an empty entry as an empty declaration; its message goes escaped whole.
class UnidadeNotaInteligente : public UnidadesPlanas {};
TEST_P(UnidadeNotaInteligente, TheRegistrysNamespaceOfTheEnvironmentAsTheEnvelopesDefault) {
  const std::tuple<int, dfeConversao::TpcnTipoAmbiente, const char*> linhas[] = {
      {9100322, dfeConversao::taHomologacao, "xmlns=\"http://notainteligente.teste/homologacao\""},
      {9100322, dfeConversao::taProducao, "xmlns=\"http://notainteligente.teste/producao\""},
      {9100323, dfeConversao::taHomologacao, "xmlns=\"\""},
  };
  for (const auto& [municipio, ambiente, declaracao] : linhas) {
    SCOPED_TRACE(declaracao);
    Componente c;
    Preparar(c, municipio);
    c.Configuracoes().WebServices().Ambiente = ambiente;
    c.ConsultarLoteRps("P7", "7");
    ASSERT_EQ(c.envios.size(), 1u);
    EXPECT_EQ(c.envios[0].acao, "ConsultarLoteRps");
    EXPECT_THAT(c.envios[0].dados, HasSubstr(std::string("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" ") +
                                             declaracao + "><soapenv:Header/><soapenv:Body><ConsultarLoteRps><Body>&lt;"));
  }
  // A taker's name with "&" reaches the service as written: the message escaped whole.
  Componente e;
  Preparar(e, 9100322);
  auto& n = e.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.Tomador.RazaoSocial = "Silva & Filhos";
  e.Emitir("9", meLoteAssincrono);
  ASSERT_EQ(e.envios.size(), 1u);
  EXPECT_THAT(e.envios[0].dados, HasSubstr("&lt;RazaoSocial&gt;Silva &amp;amp; Filhos&lt;/RazaoSocial&gt;"));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeNotaInteligente, ::testing::Values(CasoDe(kNotaInteligente200)), NomeDoCaso);

// SafeWeb's header names the environment as a bare digit and the user inside Cnpj (escaped, empty when there
// is none), as the settings are at each request; the RPS's identifier keeps only its number's digits.
class UnidadeSafeWeb : public UnidadesPlanas {};
TEST_P(UnidadeSafeWeb, TheHeaderAsTheSettingsAreAtEachRequestAndTheRpsByItsDigits) {
  Componente c;
  Preparar(c, GetParam().municipio);
  const std::tuple<const char*, dfeConversao::TpcnTipoAmbiente, const char*> linhas[] = {
      {"", dfeConversao::taHomologacao, "&lt;TpAmb&gt;2&lt;/TpAmb&gt;&lt;Cnpj&gt;&lt;/Cnpj&gt;"},
      {"a&b<c", dfeConversao::taProducao, "&lt;TpAmb&gt;1&lt;/TpAmb&gt;&lt;Cnpj&gt;a&amp;amp;b&amp;lt;c&lt;/Cnpj&gt;"},
  };
  for (const auto& [usuario, ambiente, trecho] : linhas) {
    SCOPED_TRACE(trecho);
    c.Configuracoes().Geral().Emitente.WSUser = usuario;
    c.Configuracoes().WebServices().Ambiente = ambiente;
    const auto antes = c.envios.size();
    c.ConsultarNFSePorRps("15", "A", "1");
    ASSERT_EQ(c.envios.size(), antes + 1);
    EXPECT_THAT(c.envios.back().dados, HasSubstr(std::string("<ConsultarNfsePorRps xmlns=\"http://tempuri.org/\"><cabecalho>") +
                                                 "&lt;CabecalhoEnvio versao=\"2\""));
    EXPECT_THAT(c.envios.back().dados, HasSubstr(trecho));
  }
  Componente e;
  Preparar(e, GetParam().municipio);
  auto& n = e.NotasFiscais().New().NFSe();
  n = NotaBase();
  n.IdentificacaoRps.Numero = "1.5-";
  e.Emitir("9", meLoteAssincrono);
  ASSERT_GE(e.envios.size(), 1u);
  EXPECT_THAT(MensagemSafeWeb(e.envios[0].dados), HasSubstr("<InfDeclaracaoPrestacaoServico><Rps Id=\"rps15A\">"));
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSafeWeb, ::testing::Values(CasoDe(kSafeWeb200)), NomeDoCaso);

// Siam's registry gives a production address only: in the test environment the issue stops with the text
// naming the missing address and nothing is sent; in production it goes to that address.
class UnidadeSiam : public UnidadesPlanas {};
TEST_P(UnidadeSiam, AProductionAddressOnlyStopsTheTestEnvironmentBeforeSending) {
  Componente c;
  Preparar(c, 9100325);
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("9", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(c.envios.empty());
  EXPECT_FALSE(e.Sucesso);
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_THAT(e.Erros[0].Descricao,
              HasSubstr("Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."));
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  c.Emitir("9", meLoteSincrono);
  ASSERT_EQ(c.envios.size(), 1u);
  EXPECT_EQ(c.envios[0].url, "https://siam.teste/Nfse.svc");
}

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadeSiam, ::testing::Values(*std::find_if(std::begin(kCasos), std::end(kCasos), [](const Caso& c) {
                           return c.unidade == &kSiam200;
                         })),
                         [](const auto& i) { return std::string(i.param.nome); });

INSTANTIATE_TEST_SUITE_P(Sistemas, UnidadesPlanas, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace unidades_planas_teste
