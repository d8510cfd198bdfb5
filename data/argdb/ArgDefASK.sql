-- Argument database of the controllers' formulas: the device types of a controller's
-- network and their states. Codes: type number (2 hex digits), address (2), loop (1),
-- state ID (3); an ID starting with "8" names a numeric value.
-- Loop devices: detectors at addresses 1-127, input/output units at 129-227, on loops 1-15.

CREATE TABLE Root (
  Denotation  TEXT NOT NULL,
  Description TEXT NOT NULL,
  Permission  INTEGER NOT NULL,
  Sorting     INTEGER NOT NULL,
  BusMin      INTEGER NOT NULL,
  BusMax      INTEGER NOT NULL,
  AddrMin     INTEGER NOT NULL,
  AddrMax     INTEGER NOT NULL,
  StatesTable TEXT NOT NULL,
  TypeNum     INTEGER NOT NULL
);
INSERT INTO Root VALUES ('АСК',     'Контроллер АСК (этот прибор)',              1,  1, 0,  0,   0,   0, 'StatesASK',   1);
INSERT INTO Root VALUES ('АСКПТ',   'Контроллер пожаротушения (этот прибор)',    1,  2, 0,  0,   0,   0, 'StatesASKPT', 2);
INSERT INTO Root VALUES ('БША[]',   'Блок шлейфа адресный [шлейф]',              1,  3, 1, 15,   0,   0, 'StatesBShA',  1);
INSERT INTO Root VALUES ('БШАК[]',  'Блок шлейфа кольцевой [шлейф]',             1,  4, 1, 15,   0,   0, 'StatesBShAK', 2);
INSERT INTO Root VALUES ('ИПК[,]',  'Извещатель комбинированный [шлейф,адрес]',  1,  5, 1, 15,   1, 127, 'StatesIPK',   1);
INSERT INTO Root VALUES ('ИПД[,]',  'Извещатель дымовой [шлейф,адрес]',          1,  6, 1, 15,   1, 127, 'StatesIPD',   2);
INSERT INTO Root VALUES ('ИПТ[,]',  'Извещатель тепловой [шлейф,адрес]',         1,  7, 1, 15,   1, 127, 'StatesIPT',   3);
INSERT INTO Root VALUES ('ИПР[,]',  'Извещатель ручной [шлейф,адрес]',           1,  8, 1, 15,   1, 127, 'StatesIPR',   4);
INSERT INTO Root VALUES ('БВВ[,]',  'Блок ввода-вывода [шлейф,адрес]',           1,  9, 1, 15, 129, 227, 'StatesBVV',   1);
INSERT INTO Root VALUES ('БВВП[,]', 'Блок пожаротушения [шлейф,адрес]',          1, 10, 1, 15, 129, 227, 'StatesBVVP',  2);
INSERT INTO Root VALUES ('БСП[,]',  'Блок сигнально-пусковой [шлейф,адрес]',     1, 11, 1, 15, 129, 227, 'StatesBSP',   3);
INSERT INTO Root VALUES ('Отладка', 'Служебный тип для заводской отладки',       0, 12, 0,  0,   0,   0, 'StatesASK', 255);

CREATE TABLE StatesASK (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesASK VALUES ('001', 'Пожар',         'Хотя бы один извещатель в состоянии пожара', 1, 1);
INSERT INTO StatesASK VALUES ('002', 'Внимание',      'Хотя бы один извещатель в состоянии внимания', 1, 2);
INSERT INTO StatesASK VALUES ('003', 'Неисправность', 'Неисправность прибора или его линий', 1, 3);
INSERT INTO StatesASK VALUES ('004', 'Блокировка',    'Выходы заблокированы пользователем', 1, 4);
INSERT INTO StatesASK VALUES ('005', 'Сброс',         'Идёт сброс пожарных тревог', 1, 5);
INSERT INTO StatesASK VALUES ('801', 'Пожаров',       'Число извещателей в состоянии пожара', 1, 6);
INSERT INTO StatesASK VALUES ('802', 'Неисправностей','Число неисправных устройств', 1, 7);
INSERT INTO StatesASK VALUES ('00F', 'Тест',          'Заводской тест выходов', 0, 8);

CREATE TABLE StatesASKPT (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesASKPT VALUES ('001', 'Пожар',         'Хотя бы один извещатель в состоянии пожара', 1, 1);
INSERT INTO StatesASKPT VALUES ('003', 'Неисправность', 'Неисправность прибора или его линий', 1, 2);
INSERT INTO StatesASKPT VALUES ('004', 'Блокировка',    'Автоматический пуск заблокирован', 1, 3);
INSERT INTO StatesASKPT VALUES ('006', 'Пуск',          'Идёт пуск пожаротушения', 1, 4);
INSERT INTO StatesASKPT VALUES ('803', 'Задержка',      'Оставшееся время задержки пуска, с', 1, 5);

CREATE TABLE StatesBShA (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesBShA VALUES ('001', 'Пожар',         'Пожар в шлейфе', 1, 1);
INSERT INTO StatesBShA VALUES ('003', 'Неисправность', 'Неисправность блока или шлейфа', 1, 2);
INSERT INTO StatesBShA VALUES ('007', 'Обрыв',         'Обрыв шлейфа', 1, 3);
INSERT INTO StatesBShA VALUES ('008', 'Замыкание',     'Короткое замыкание шлейфа', 1, 4);
INSERT INTO StatesBShA VALUES ('801', 'Ток',           'Ток шлейфа, мА', 1, 5);

CREATE TABLE StatesBShAK (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesBShAK VALUES ('001', 'Пожар',         'Пожар в кольце', 1, 1);
INSERT INTO StatesBShAK VALUES ('003', 'Неисправность', 'Неисправность блока или кольца', 1, 2);
INSERT INTO StatesBShAK VALUES ('007', 'Обрыв',         'Разрыв кольца', 1, 3);
INSERT INTO StatesBShAK VALUES ('801', 'Ток',           'Ток кольца, мА', 1, 4);

CREATE TABLE StatesIPK (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesIPK VALUES ('001', 'Пожар',         'Сработал по дыму или по температуре', 1, 1);
INSERT INTO StatesIPK VALUES ('002', 'Внимание',      'Превышен предварительный порог', 1, 2);
INSERT INTO StatesIPK VALUES ('003', 'Неисправность', 'Неисправность извещателя', 1, 3);
INSERT INTO StatesIPK VALUES ('801', 'Задымленность', 'Оптическая плотность, дБ/м x 100', 1, 4);
INSERT INTO StatesIPK VALUES ('802', 'Температура',   'Температура, °C', 1, 5);

CREATE TABLE StatesIPD (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesIPD VALUES ('001', 'Пожар',         'Сработал по дыму', 1, 1);
INSERT INTO StatesIPD VALUES ('002', 'Внимание',      'Превышен предварительный порог', 1, 2);
INSERT INTO StatesIPD VALUES ('003', 'Неисправность', 'Неисправность извещателя', 1, 3);
INSERT INTO StatesIPD VALUES ('801', 'Задымленность', 'Оптическая плотность, дБ/м x 100', 1, 4);
INSERT INTO StatesIPD VALUES ('802', 'Запыленность',  'Запыленность оптической камеры, %', 1, 5);

CREATE TABLE StatesIPT (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesIPT VALUES ('001', 'Пожар',         'Сработал по температуре', 1, 1);
INSERT INTO StatesIPT VALUES ('002', 'Внимание',      'Быстрый рост температуры', 1, 2);
INSERT INTO StatesIPT VALUES ('003', 'Неисправность', 'Неисправность извещателя', 1, 3);
INSERT INTO StatesIPT VALUES ('801', 'Температура',   'Температура, °C', 1, 4);

CREATE TABLE StatesIPR (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesIPR VALUES ('001', 'Пожар',         'Нажата кнопка', 1, 1);
INSERT INTO StatesIPR VALUES ('003', 'Неисправность', 'Неисправность извещателя', 1, 2);

CREATE TABLE StatesBVV (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesBVV VALUES ('011', 'Вход1',         'Сработал вход 1', 1, 1);
INSERT INTO StatesBVV VALUES ('012', 'Вход2',         'Сработал вход 2', 1, 2);
INSERT INTO StatesBVV VALUES ('013', 'Вход3',         'Сработал вход 3', 1, 3);
INSERT INTO StatesBVV VALUES ('014', 'Вход4',         'Сработал вход 4', 1, 4);
INSERT INTO StatesBVV VALUES ('021', 'Выход1',        'Включен выход 1', 1, 5);
INSERT INTO StatesBVV VALUES ('022', 'Выход2',        'Включен выход 2', 1, 6);
INSERT INTO StatesBVV VALUES ('003', 'Неисправность', 'Неисправность блока', 1, 7);

CREATE TABLE StatesBVVP (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesBVVP VALUES ('006', 'Пуск',          'Выполнен пуск', 1, 1);
INSERT INTO StatesBVVP VALUES ('004', 'Блокировка',    'Пуск заблокирован', 1, 2);
INSERT INTO StatesBVVP VALUES ('003', 'Неисправность', 'Неисправность цепей пуска', 1, 3);
INSERT INTO StatesBVVP VALUES ('803', 'Задержка',      'Оставшееся время задержки, с', 1, 4);

CREATE TABLE StatesBSP (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL, Permission INTEGER NOT NULL, Sorting INTEGER NOT NULL);
INSERT INTO StatesBSP VALUES ('021', 'Выход1',        'Включено оповещение 1', 1, 1);
INSERT INTO StatesBSP VALUES ('022', 'Выход2',        'Включено оповещение 2', 1, 2);
INSERT INTO StatesBSP VALUES ('003', 'Неисправность', 'Неисправность линий оповещения', 1, 3);
